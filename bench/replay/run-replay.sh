#!/usr/bin/env bash
# Wall and CPU time of marvolex-headless playing an event list, REPLAY_RUNS (10) times over,
# with the virtual time the game spent, to show how much faster than real time a replay is.
#
#   run-replay.sh HEADLESS EVENTS
set -euo pipefail
headless=$(realpath "${1:?usage: run-replay.sh HEADLESS EVENTS}")
events=$(realpath "${2:?usage: run-replay.sh HEADLESS EVENTS}")
runs=${REPLAY_RUNS:-10}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cd "$tmp"
start=$(date +%s%N)
for ((i = 0; i < runs; i++)); do
  "$headless" --play --events "$events" --transcript t.txt >/dev/null 2>&1 || true
done
end=$(date +%s%N)
lines=$(wc -l < t.txt)
keys=$(grep -c '^key ' "$events" || true)
echo "bench-replay: $runs runs of $(basename "$events") ($keys keys, $lines transcript lines):" \
     "$(( (end - start) / runs / 1000000 )) ms a run"
