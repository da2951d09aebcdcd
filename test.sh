#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: the normal build, a short
# run of every fuzz target (clang's libFuzzer), then the tests again under AddressSanitizer
# and UndefinedBehaviorSanitizer, and the solver's tests (it runs threads) under
# ThreadSanitizer. The browser test of the web page runs whenever the page has been built
# (scripts/build-web.sh); `./test.sh --web` builds it first (a few minutes more). Without the
# page, the web build is still configured and its machine compiled whenever emscripten is
# installed (ctest web.build_check), so a change the page does not follow fails here.
set -euo pipefail
cd "$(dirname "$0")"
web=()
[[ "${1:-}" == "--web" ]] && web=(--web)
scripts/install-deps.sh --test "${web[@]}"
jobs=$(nproc)

echo "== Tests"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMARVO_WERROR=ON -DBUILD_TESTING=ON >/dev/null
cmake --build build -j "$jobs"
if ((${#web[@]})); then MARVO_JOBS="$jobs" MARVO_WERROR=1 scripts/build-web.sh; fi
(cd build && ctest --output-on-failure -j "$jobs")

echo "== Fuzz targets, ${MARVO_FUZZ_SECONDS:=20} s each"
scripts/fuzz.sh "$MARVO_FUZZ_SECONDS"

echo "== Tests under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DMARVO_SANITIZE=ON -DMARVO_WERROR=ON -DBUILD_TESTING=ON >/dev/null
cmake --build build-asan -j "$jobs"
(cd build-asan && ctest --output-on-failure -j "$jobs")

echo "== The solver's tests under ThreadSanitizer"
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMARVO_TSAN=ON -DMARVO_DESKTOP=OFF \
  -DMARVO_WERROR=ON -DBUILD_TESTING=ON >/dev/null
cmake --build build-tsan -j "$jobs" --target solve_tests marvolex-tool
(cd build-tsan && ctest --output-on-failure -j "$jobs" -L solve)
