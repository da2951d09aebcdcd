#!/usr/bin/env bash
# CPU use of the desktop machine while nothing happens: the demo runs under Xvfb for
# IDLE_SECONDS (20) waiting for a key, once with a still screen and once with a pixel
# changing at every retrace, and the CPU time it used is printed as a percentage of one core
# (with the X server's beside it, since drawing into a window surface moves work there).
#
#   run-demo-idle.sh DEMO [--compare]
#
# --compare also measures a colour register changing every retrace (the whole window
# redrawn 70 times a second, as in a fade), and both through SDL's own window surface, in
# shared memory with a wait for the server after each picture (SDL_FRAMEBUFFER_ACCELERATION=0)
# and through OpenGL (=1), where the machine's own shared memory serves otherwise.
set -euo pipefail
source "$(dirname "$0")/../lib/session.sh"
demo=$(realpath "${1:?usage: run-demo-idle.sh DEMO [--compare]}")
compare=${2:-}
seconds=${IDLE_SECONDS:-20}

command -v Xvfb >/dev/null || { echo "bench-idle-demo: Xvfb is not installed" >&2; exit 1; }
tmp=$(mktemp -d)
demo_pid=""
cleanup() {
  [[ -n "$demo_pid" ]] && kill "$demo_pid" 2>/dev/null || true
  stop_x
  wait 2>/dev/null || true
  rm -rf "$tmp"
}
trap cleanup EXIT

start_xvfb bench-idle-demo

measure() {  # label, then the environment and arguments for the demo
  local label=$1
  shift
  (cd "$tmp" && exec env "$@") >/dev/null &
  demo_pid=$!
  sleep 1  # start-up is not idling
  local t0 c0 x0 t1 c1 x1
  t0=$(date +%s%N)
  c0=$(cpu_ns "$demo_pid")
  x0=$(cpu_ns "$xvfb_pid")
  sleep "$seconds"
  c1=$(cpu_ns "$demo_pid")
  x1=$(cpu_ns "$xvfb_pid")
  t1=$(date +%s%N)
  kill -TERM "$demo_pid"
  wait "$demo_pid" || true
  demo_pid=""
  awk -v c=$((c1 - c0)) -v x=$((x1 - x0)) -v ns=$((t1 - t0)) -v l="$label" \
    'BEGIN { printf "%-50s %6.2f %%   (X server %5.2f %%)\n", l, 100 * c / ns, 100 * x / ns }'
}

echo "CPU of the desktop demo as a percentage of one core, ${seconds} s each, under Xvfb:"
measure "waiting for a key, still screen" "$demo" --idle-still
measure "waiting for a key, a pixel every retrace" "$demo" --idle-pixel
if [[ "$compare" == "--compare" ]]; then
  measure "a colour register every retrace" "$demo" --palette
  measure "a pixel every retrace, SDL's surface" SDL_FRAMEBUFFER_ACCELERATION=0 "$demo" --idle-pixel
  measure "a colour register every retrace, SDL's surface" SDL_FRAMEBUFFER_ACCELERATION=0 "$demo" --palette
  measure "a pixel every retrace, through OpenGL" SDL_FRAMEBUFFER_ACCELERATION=1 "$demo" --idle-pixel
  measure "a colour register every retrace, through OpenGL" SDL_FRAMEBUFFER_ACCELERATION=1 "$demo" --palette
fi
