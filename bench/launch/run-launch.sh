#!/usr/bin/env bash
# Launch time: how long from starting the program until its window is mapped, and until the
# window first shows anything but black (for the game: the logo's first stars, four retraces
# (the logo's speed) after the third of a second of dissolve that starts with graphics, the
# window opening black while it runs; for DOSBox: its prompt), measured by
# launch_probe in one Xvfb. The game runs in a player's folder of its own (colour monitor,
# keyboard), DOSBox 0.74 with its sound off when the `dosbox` command is there (this script
# installs nothing), and SDL_WINDOW (sdl_window: SDL started as the game starts it, a window
# filled grey at once) when given, what any SDL program pays on this machine before its
# window; in LAUNCH_ROUNDS (10) interleaved rounds; medians and ranges at the end. With
# LAUNCH_BEFORE naming another build's ready-to-play folder by its absolute path (an earlier
# commit's build/dist), that game is measured in every round too, as "before", for a
# change's effect in one run.
#
#   run-launch.sh DIST PROBE [SDL_WINDOW]     (DIST: the ready-to-play folder, build/dist;
#                                              PROBE: launch_probe)
set -euo pipefail
source "$(dirname "$0")/../lib/session.sh"
dist=$(realpath "${1:?usage: run-launch.sh DIST PROBE [SDL_WINDOW]}")
probe=$(realpath "${2:?usage: run-launch.sh DIST PROBE [SDL_WINDOW]}")
sdl_window=$([[ -n "${3:-}" ]] && realpath "$3" || true)
rounds=${LAUNCH_ROUNDS:-10}
command -v Xvfb >/dev/null || { echo "bench-launch: Xvfb is not installed" >&2; exit 1; }
dosbox=$(command -v dosbox || true)
before=""
if [[ -n "${LAUNCH_BEFORE:-}" ]]; then  # an absolute path: the target runs in the build folder
  [[ -x "$LAUNCH_BEFORE/marvolex" ]] || { echo "bench-launch: no marvolex in $LAUNCH_BEFORE" >&2; exit 1; }
  before=$(realpath "$LAUNCH_BEFORE")
fi

tmp=$(mktemp -d)
cleanup() {
  stop_x
  wait 2>/dev/null || true
  rm -rf "$tmp"
}
trap cleanup EXIT
start_xvfb bench-launch
keep_server_up

play="$tmp/play"
mkdir -p "$play"
cp "$dist/VGA256.BGI" "$dist/MARVODAT.FIL" "$play/"
printf '\001\001' >"$play/SETUP.CFG"
write_dosbox_conf "$tmp/dosbox.conf"
mkdir -p "$tmp/dosbox-home"

launch() {  # name, folder, program and its arguments: one measurement, appended to the results
  local who=$1 dir=$2 line
  shift 2
  line=$(cd "$dir" && HOME="$tmp/dosbox-home" "$probe" "$@" 2>/dev/null) || line="window -1 picture -1"
  echo "$who $line" | tee -a "$tmp/results"
}

echo "Launch under Xvfb, ${rounds} interleaved rounds (ms from the start):"
[[ -n "$dosbox" ]] || echo "dosbox not installed, skipped"
for ((round = 1; round <= rounds; ++round)); do
  echo "round $round ($(cut -d' ' -f1-3 /proc/loadavg))"
  # The game keeps its window's settings under HOME; a fresh one each time, as on a first start.
  rm -rf "$tmp/dosbox-home"/.config
  launch marvolex "$play" "$dist/marvolex"
  if [[ -n "$before" ]]; then
    rm -rf "$tmp/dosbox-home"/.config
    launch before "$play" "$before/marvolex"
  fi
  [[ -n "$dosbox" ]] && launch dosbox "$tmp/dosbox-home" "$dosbox" -conf "$tmp/dosbox.conf"
  [[ -n "$sdl_window" ]] && launch sdl "$tmp" "$sdl_window"
  sleep 1
done

echo "Medians (lowest-highest):"
for who in marvolex before dosbox sdl; do
  grep -q "^$who " "$tmp/results" || continue
  for field in window picture; do
    col=$([[ $field == window ]] && echo 3 || echo 5)
    awk -v c="$col" -v w="$who" '$1 == w { print $c }' "$tmp/results" | sort -n |
      awk -v w="$who" -v f="$field" '{ v[NR] = $1 } END {
        m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
        printf "  %-9s %-8s %7.1f ms (%.1f-%.1f)\n", w, f, m, v[1], v[NR] }'
  done
done
machine_line
