#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: the normal build, a short
# run of every fuzz target (clang's libFuzzer), then the tests again under AddressSanitizer
# and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh --test
jobs=$(nproc)

echo "== Tests"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMARVO_WERROR=ON -DBUILD_TESTING=ON >/dev/null
cmake --build build -j "$jobs"
(cd build && ctest --output-on-failure -j "$jobs")

echo "== Fuzz targets, ${MARVO_FUZZ_SECONDS:=20} s each"
scripts/fuzz.sh "$MARVO_FUZZ_SECONDS"

echo "== Tests under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DMARVO_SANITIZE=ON -DMARVO_WERROR=ON -DBUILD_TESTING=ON >/dev/null
cmake --build build-asan -j "$jobs"
(cd build-asan && ctest --output-on-failure -j "$jobs")
