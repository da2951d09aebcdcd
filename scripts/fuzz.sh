#!/usr/bin/env bash
# Builds every fuzz target under fuzz/ with clang and runs each for SECONDS (default 20),
# starting from its committed corpus; new inputs go to a scratch folder. Fails on a crash.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_C_COMPILER=clang -DMARVO_FUZZ=ON -DMARVO_DESKTOP=OFF -DMARVO_WERROR=ON -DBUILD_TESTING=OFF >/dev/null
targets=()
for dir in fuzz/*/; do
  name=$(basename "$dir")
  targets+=("fuzz_$name")
done
cmake --build build-fuzz -j "$(nproc)" --target "${targets[@]}"
status=0
for dir in fuzz/*/; do
  name=$(basename "$dir")
  scratch=$(mktemp -d)
  log=build-fuzz/fuzz_$name.log
  if build-fuzz/fuzz/$name/fuzz_$name -max_total_time="$seconds" -timeout=10 -max_len=65536 \
       -artifact_prefix=build-fuzz/fuzz_$name- "$scratch" "$dir/corpus" >"$log" 2>&1; then
    echo "fuzz_$name: clean, $(grep -o 'Done [0-9]* runs' "$log" | tail -1 | cut -d' ' -f2) runs in $seconds s"
  else
    echo "fuzz_$name: FAILED; the last lines of $log:"
    tail -40 "$log"
    status=1
  fi
  rm -rf "$scratch"
done
exit $status
