#!/usr/bin/env bash
# Builds every fuzz target under fuzz/ with clang and runs each for SECONDS (default 20),
# starting from its committed corpus; new inputs go to a scratch folder. Fails on a crash.
# Each target fuzzes on one core, so the targets run side by side, as many at once as the
# machine has cores (MARVO_FUZZ_JOBS to choose): a test run waits 20 s, not 20 s a target.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
jobs=${MARVO_FUZZ_JOBS:-$(nproc)}
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_C_COMPILER=clang -DMARVO_FUZZ=ON -DMARVO_DESKTOP=OFF -DMARVO_WERROR=ON -DBUILD_TESTING=OFF >/dev/null
names=()
for dir in fuzz/*/; do names+=("$(basename "$dir")"); done
cmake --build build-fuzz -j "$(nproc)" --target "${names[@]/#/fuzz_}"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
run() {  # target name: one run; its log in build-fuzz, its exit status in the scratch folder
  local name=$1 status=0
  mkdir -p "$scratch/$name"
  build-fuzz/fuzz/$name/fuzz_$name -max_total_time="$seconds" -timeout=10 -max_len=65536 \
    -artifact_prefix=build-fuzz/fuzz_$name- "$scratch/$name" "fuzz/$name/corpus" \
    >"build-fuzz/fuzz_$name.log" 2>&1 || status=$?
  echo "$status" >"$scratch/$name.status"
}
for name in "${names[@]}"; do
  while (($(jobs -rp | wc -l) >= jobs)); do wait -n || true; done
  run "$name" &
done
wait

status=0
for name in "${names[@]}"; do
  log=build-fuzz/fuzz_$name.log
  if [[ "$(cat "$scratch/$name.status")" == 0 ]]; then
    echo "fuzz_$name: clean, $(grep -o 'Done [0-9]* runs' "$log" | tail -1 | cut -d' ' -f2) runs in $seconds s"
  else
    echo "fuzz_$name: FAILED; the last lines of $log:"
    tail -40 "$log"
    status=1
  fi
done
exit $status
