# Sourced by the idle benchmarks. start_xvfb NAME starts Xvfb on a free display (it writes the
# number into a pipe in $tmp when it is ready), sets xvfb_pid and exports DISPLAY for SDL.
start_xvfb() {
  local number
  mkfifo "$tmp/display"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$tmp/display" 2>/dev/null &
  xvfb_pid=$!
  read -r -t 10 number <"$tmp/display" || { echo "$1: Xvfb did not start" >&2; exit 1; }
  export DISPLAY=":$number" SDL_VIDEODRIVER=x11
  unset WAYLAND_DISPLAY
}
