#!/usr/bin/env bash
# CPU use of the game itself while the player does nothing, under Xvfb: marvolex waiting in
# the main menu, and waiting in the first room of a game, once with the keyboard chosen in
# SETUP.CFG and once with the mouse (whose pointer is redrawn in a new colour at every
# retrace). The monitor is mono, so no logo stands between the start and the menu; the last
# screen of each run is kept as idle-keyboard.png and idle-mouse.png in the current folder.
# Each is measured for IDLE_SECONDS (20) and printed as a percentage of one core, with the X
# server's share beside it.
#
#   run-game-idle.sh DIST     (DIST: the ready-to-play folder, build/dist)
set -euo pipefail
dist=$(realpath "${1:?usage: run-game-idle.sh DIST}")
seconds=${IDLE_SECONDS:-20}

for p in Xvfb xdotool; do
  command -v "$p" >/dev/null || { echo "bench-game-idle: $p is not installed" >&2; exit 1; }
done
for f in marvolex VGA256.BGI MARVODAT.FIL; do
  [[ -e "$dist/$f" ]] || { echo "bench-game-idle: $dist/$f is missing" >&2; exit 1; }
done
tmp=$(mktemp -d)
xvfb_pid=""
game_pid=""
cleanup() {
  [[ -n "$game_pid" ]] && kill "$game_pid" 2>/dev/null || true
  [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$tmp"
}
trap cleanup EXIT

mkfifo "$tmp/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$tmp/display" 2>/dev/null &
xvfb_pid=$!
read -r -t 10 number <"$tmp/display" || { echo "bench-game-idle: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$number" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy
unset WAYLAND_DISPLAY

ticks=$(getconf CLK_TCK)
cpu_ticks() {  # utime + stime of a process, in clock ticks
  local stat
  stat=$(<"/proc/$1/stat")
  stat=${stat##*) }
  read -r -a f <<<"$stat"
  echo $((f[11] + f[12]))
}

measure() {  # label
  local t0 c0 x0 t1 c1 x1
  t0=$(date +%s%N)
  c0=$(cpu_ticks "$game_pid")
  x0=$(cpu_ticks "$xvfb_pid")
  sleep "$seconds"
  c1=$(cpu_ticks "$game_pid")
  x1=$(cpu_ticks "$xvfb_pid")
  t1=$(date +%s%N)
  awk -v c=$((c1 - c0)) -v x=$((x1 - x0)) -v hz="$ticks" -v ns=$((t1 - t0)) -v l="$1" \
    'BEGIN { s = ns / 1e9; printf "%-50s %6.2f %%   (X server %5.2f %%)\n", l, 100 * (c / hz) / s, 100 * (x / hz) / s }'
}

run_game() {  # control (1 keyboard, 2 mouse), its description, its short name
  local play="$tmp/play-$1"
  mkdir -p "$play"
  cp "$dist/VGA256.BGI" "$dist/MARVODAT.FIL" "$play/"
  printf '\002\00'"$1" >"$play/SETUP.CFG"
  (cd "$play" && exec "$dist/marvolex") >/dev/null &
  game_pid=$!
  local window
  window=$(xdotool search --sync --name '^Marvo Lex$' | head -n1)
  xdotool windowfocus --sync "$window"
  sleep 2  # the dissolve
  [[ "$1" == 1 ]] && measure "main menu, waiting for a key"
  xdotool key Down
  sleep 0.3
  xdotool key Return
  sleep 3   # the first room is drawn and described
  measure "in the first room, $2, waiting"
  xdotool key F12  # the machine's own screenshot key
  sleep 1
  cp "$play/marvolex-001.png" "idle-$3.png" 2>/dev/null || true
  kill -TERM "$game_pid"
  wait "$game_pid" || true
  game_pid=""
}

echo "CPU of marvolex as a percentage of one core, ${seconds} s each, under Xvfb:"
run_game 1 "keyboard mode" keyboard
run_game 2 "mouse mode (the pointer changes colour every retrace)" mouse
