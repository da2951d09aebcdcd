#!/usr/bin/env bash
# Launch time: how long from starting the program until its window is mapped, and until the
# window first shows anything but black (for the game: the logo's first stars, after the
# third of a second of dissolve in the black window; for DOSBox: its prompt), measured by
# launch_probe in one Xvfb. The game runs in a player's folder of its own (colour monitor,
# keyboard), DOSBox 0.74 with its sound off when the `dosbox` command is there (this script
# installs nothing), in LAUNCH_ROUNDS (10) interleaved rounds; medians and ranges at the end.
#
#   run-launch.sh DIST PROBE     (DIST: the ready-to-play folder, build/dist; PROBE: launch_probe)
set -euo pipefail
source "$(dirname "$0")/../idle/xvfb.sh"
dist=$(realpath "${1:?usage: run-launch.sh DIST PROBE}")
probe=$(realpath "${2:?usage: run-launch.sh DIST PROBE}")
rounds=${LAUNCH_ROUNDS:-10}
command -v Xvfb >/dev/null || { echo "bench-launch: Xvfb is not installed" >&2; exit 1; }
dosbox=$(command -v dosbox || true)

tmp=$(mktemp -d)
xvfb_pid=""
spy_pid=""
cleanup() {
  [[ -n "$spy_pid" ]] && kill "$spy_pid" 2>/dev/null || true
  [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$tmp"
}
trap cleanup EXIT
start_xvfb bench-launch
export SDL_AUDIODRIVER=dummy
# The server resets when its last client leaves; this one stays until the end.
xprop -spy -root _NET_ACTIVE_WINDOW >/dev/null 2>&1 &
spy_pid=$!

play="$tmp/play"
mkdir -p "$play"
cp "$dist/VGA256.BGI" "$dist/MARVODAT.FIL" "$play/"
printf '\001\001' >"$play/SETUP.CFG"
cat >"$tmp/dosbox.conf" <<'CONF'
[mixer]
nosound=true
[speaker]
pcspeaker=false
tandy=off
disney=false
[sblaster]
sbtype=none
[gus]
gus=false
[midi]
mpu401=none
mididevice=none
CONF
mkdir -p "$tmp/dosbox-home"

echo "Launch under Xvfb, ${rounds} interleaved rounds (ms from the start):"
[[ -n "$dosbox" ]] || echo "dosbox not installed, skipped"
for ((round = 1; round <= rounds; ++round)); do
  line=$(cd "$play" && "$probe" "$dist/marvolex" 2>/dev/null) || line="window -1 picture -1"
  echo "marvolex $line" | tee -a "$tmp/results"
  if [[ -n "$dosbox" ]]; then
    line=$(cd "$tmp/dosbox-home" && HOME="$tmp/dosbox-home" "$probe" "$dosbox" -conf "$tmp/dosbox.conf" 2>/dev/null) ||
      line="window -1 picture -1"
    echo "dosbox $line" | tee -a "$tmp/results"
  fi
  sleep 1
done

echo "Medians (lowest-highest):"
for who in marvolex dosbox; do
  grep -q "^$who " "$tmp/results" || continue
  for field in window picture; do
    col=$([[ $field == window ]] && echo 3 || echo 5)
    awk -v c="$col" -v w="$who" '$1 == w { print $c }' "$tmp/results" | sort -n |
      awk -v w="$who" -v f="$field" '{ v[NR] = $1 } END {
        m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
        printf "  %-9s %-8s %7.1f ms (%.1f-%.1f)\n", w, f, m, v[1], v[NR] }'
  done
done
echo "machine: $(nproc) cores, $(awk -F': ' '/^model name/ { print $2; exit }' /proc/cpuinfo); $(uptime)"
