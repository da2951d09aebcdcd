#!/usr/bin/env bash
# The whole program played from an event list by marvolex-headless in a player's folder,
# REPLAY_RUNS (10) times over: the virtual time the game spent (the headless machine's clock),
# the wall and CPU time of a run, and how many times faster than real time a replay is.
#
#   run-replay.sh HEADLESS EVENTS DIST
# DIST is the ready-to-play folder whose MARVODAT.FIL and VGA256.BGI the player's folder gets;
# SETUP.CFG chooses the keyboard (REPLAY_CONTROL=2: the mouse).
set -euo pipefail
usage="usage: run-replay.sh HEADLESS EVENTS DIST"
headless=$(realpath "${1:?$usage}")
events=$(realpath "${2:?$usage}")
dist=$(realpath "${3:?$usage}")
runs=${REPLAY_RUNS:-10}
control=${REPLAY_CONTROL:-1}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir "$tmp/game"
cp "$dist/MARVODAT.FIL" "$dist/VGA256.BGI" "$tmp/game/"
cd "$tmp/game"

TIMEFORMAT='%R %U %S'
wall=0 user=0 sys=0 virtual=0 status=0
for ((i = 0; i < runs; i++)); do
  rm -f SaveGame.* ../status.txt
  printf "\\x01\\x$(printf %02x "$control")" > SETUP.CFG
  t=$({ time "$headless" --clock --seed 7 --events "$events" --transcript ../t.txt >/dev/null 2>../err.txt || echo "status $?" >../status.txt; } 2>&1)
  [[ -f ../status.txt ]] && status=$(cut -d' ' -f2 ../status.txt)
  read -r r u s <<<"$t"
  wall=$(awk -v a="$wall" -v b="$r" 'BEGIN { print a + b }')
  user=$(awk -v a="$user" -v b="$u" 'BEGIN { print a + b }')
  sys=$(awk -v a="$sys" -v b="$s" 'BEGIN { print a + b }')
  virtual=$(sed -n 's/^marvolex-headless: virtual time \([0-9]*\) ms$/\1/p' ../err.txt)
done
if [[ -z "$virtual" ]]; then
  echo "bench-replay: the runner told no virtual time:" >&2
  cat ../err.txt >&2
  exit 1
fi
awk -v runs="$runs" -v wall="$wall" -v user="$user" -v sys="$sys" -v virtual="$virtual" \
    -v name="$(basename "$events")" -v lines="$(wc -l < ../t.txt)" -v status="$status" 'BEGIN {
  w = wall / runs * 1000; c = (user + sys) / runs * 1000
  printf "bench-replay: %s, %d runs (%d transcript lines, exit status %d)\n", name, runs, lines, status
  printf "  virtual game time %.1f s a run\n", virtual / 1000
  printf "  wall %.0f ms, CPU %.0f ms (user %.0f, system %.0f) a run\n", w, c, user / runs * 1000, sys / runs * 1000
  printf "  virtual time / wall time: %.0f\n", virtual / w
}'
