# Sourced by the benchmarks that run programs in a private X server (bench-idle,
# bench-idle-demo, bench-launch). The script sets tmp (a folder of its own) first.
#
#   start_xvfb NAME     Xvfb on a free display (it writes the number into a pipe in $tmp when
#                       it is ready), its root window black (-br), so that a window shows
#                       black until its program first draws; sets xvfb_pid, exports DISPLAY
#                       for SDL
#   keep_server_up      an idle X client for the whole run, so that the server does not reset
#                       whenever its last client leaves; sets spy_pid
#   stop_x              ends both (for the script's cleanup)
#   write_dosbox_conf FILE   DOSBox 0.74's configuration with all its sound off
#   cpu_ns PID          the time a process (all its threads) has run, in nanoseconds
#   switches PID        the context switches of all the threads of a process
#   machine_line        the machine and its load, for the end of the output
xvfb_pid=""
spy_pid=""

start_xvfb() {
  local number
  mkfifo "$tmp/display"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -br -nolisten tcp 3>"$tmp/display" 2>/dev/null &
  xvfb_pid=$!
  read -r -t 10 number <"$tmp/display" || { echo "$1: Xvfb did not start" >&2; exit 1; }
  export DISPLAY=":$number" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy
  unset WAYLAND_DISPLAY
}

keep_server_up() {
  xprop -spy -root _NET_ACTIVE_WINDOW >/dev/null 2>&1 &
  spy_pid=$!
}

stop_x() {
  [[ -n "$spy_pid" ]] && kill "$spy_pid" 2>/dev/null || true
  [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null || true
  spy_pid=""
  xvfb_pid=""
}

write_dosbox_conf() {
  cat >"$1" <<'CONF'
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
}

cpu_ns() {
  if [[ -r "/proc/$1/schedstat" ]]; then
    cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ n += $1 } END { printf "%.0f\n", n }'
    return
  fi
  local stat
  stat=$(<"/proc/$1/stat")
  stat=${stat##*) }  # the fields after the program's name: utime and stime in clock ticks
  read -r -a f <<<"$stat"
  echo $(((f[11] + f[12]) * 1000000000 / $(getconf CLK_TCK)))
}

switches() {
  cat /proc/"$1"/task/*/status 2>/dev/null |
    awk '/^(voluntary|nonvoluntary)_ctxt_switches:/ { n += $2 } END { print n + 0 }'
}

machine_line() {
  echo "machine: $(nproc) cores, $(awk -F': ' '/^model name/ { print $2; exit }' /proc/cpuinfo);$(uptime)"
}
