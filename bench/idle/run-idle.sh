#!/usr/bin/env bash
# What the game costs while the player does nothing, beside DOSBox 0.74 idling at its prompt,
# all in one Xvfb. The real program (DIST/marvolex, in a player's folder of its own) is
# measured in four states:
#   menu      the main menu, waiting for a key
#   keyboard  the first room in keyboard mode, waiting for a key
#   mouse     the first room in mouse mode with the pointer at rest (the cross takes a new
#             colour at every retrace, so the picture changes 70 times a second)
#   load      the load dialog (F3 in the room, keyboard mode)
# and DOSBox at its own prompt, running nothing (when the `dosbox` command is there; this
# script installs nothing), and the sleeps of the pointer's loop alone (FLOOR, sleep_floor:
# a wakeup at every retrace, nothing drawn), the least the mouse case can cost on this
# machine; `floor2` (not among the defaults) sleeps as the loop did before, twice a retrace;
# and the same wakeups each sending the X server a changed square of the cross's size through
# shared memory (SEND_FLOOR, send_floor: no game, no SDL), the least the mouse case can cost
# in any window whose picture changes at every retrace.
# IDLE_CASES chooses the cases (default: all of them, in the order menu keyboard mouse load
# dosbox floor send). Every case runs IDLE_SECONDS (20) once it has reached its state,
# in IDLE_ROUNDS (3) interleaved rounds, and is measured from /proc for its process alone:
# CPU (its threads' time on a processor, to the nanosecond where /proc/PID/task/*/schedstat
# says it, else utime + stime) as a percentage of one core, and wakeups a second (voluntary and
# involuntary context switches of all its threads). The X server's CPU is printed beside.
# At the end come the means, with each game figure as a ratio to DOSBox's.
#
# Every program is started in a session of its own (DOSBox renices its whole process group
# otherwise), and an idle X client stays connected for the whole run, so that Xvfb does not
# reset between programs. The screen of each game case is kept as idle-CASE.png in the
# current folder (taken with the machine's F12 before the first round's measurement).
#
#   run-idle.sh DIST [FLOOR [SEND_FLOOR]]     (DIST: the ready-to-play folder, build/dist)
set -euo pipefail
source "$(dirname "$0")/../lib/session.sh"
dist=$(realpath "${1:?usage: run-idle.sh DIST [FLOOR [SEND_FLOOR]]}")
floor=$([[ -n "${2:-}" ]] && realpath "$2" || true)
send_floor=$([[ -n "${3:-}" ]] && realpath "$3" || true)
seconds=${IDLE_SECONDS:-20}
rounds=${IDLE_ROUNDS:-3}

for p in Xvfb xdotool xprop setsid; do
  command -v "$p" >/dev/null || { echo "bench-idle: $p is not installed" >&2; exit 1; }
done
for f in marvolex VGA256.BGI MARVODAT.FIL; do
  [[ -e "$dist/$f" ]] || { echo "bench-idle: $dist/$f is missing" >&2; exit 1; }
done
dosbox=$(command -v dosbox || true)

tmp=$(mktemp -d)
pid=""
stop() {  # ends the measured program, by its id
  [[ -n "$pid" ]] || return 0
  kill -TERM "$pid" 2>/dev/null || true
  for _ in $(seq 50); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  pid=""
}
cleanup() {
  stop
  stop_x
  wait 2>/dev/null || true
  rm -rf "$tmp"
}
trap cleanup EXIT

start_xvfb bench-idle
keep_server_up

start() {  # folder, program and its arguments: runs it in a session of its own, sets pid
  local dir=$1
  shift
  # A background job of a script is no group leader, so setsid becomes the program itself.
  (cd "$dir" && exec setsid "$@") >/dev/null 2>&1 &
  pid=$!
}

window_of() {  # the window whose name matches, once it is there
  timeout 30 xdotool search --sync --name "$1" | head -n1
}

measure() {  # case name: measures the running program, appends a line to the results
  local t0 c0 x0 s0 t1 c1 x1 s1
  t0=$(date +%s%N)
  c0=$(cpu_ns "$pid")
  x0=$(cpu_ns "$xvfb_pid")
  s0=$(switches "$pid")
  sleep "$seconds"
  kill -0 "$pid" 2>/dev/null || { echo "bench-idle: $1 ended while it was measured" >&2; exit 1; }
  s1=$(switches "$pid")
  c1=$(cpu_ns "$pid")
  x1=$(cpu_ns "$xvfb_pid")
  t1=$(date +%s%N)
  awk -v c=$((c1 - c0)) -v x=$((x1 - x0)) -v w=$((s1 - s0)) -v ns=$((t1 - t0)) -v l="$1" \
    'BEGIN { printf "%s %.3f %.2f %.3f\n", l, 100 * c / ns, w / (ns / 1e9), 100 * x / ns }' \
    | tee -a "$tmp/results" | awk '{ printf "  %-9s %7.2f %%  %8.1f wakeups/s   (X server %5.2f %%)\n", $1, $2, $3, $4 }'
}

keep_screen() {  # case name, player's folder: the machine's screenshot, kept in the first round
  [[ "$round" == 1 ]] || return 0
  xdotool key F12
  sleep 1
  cp "$2/marvolex-001.png" "idle-$1.png" 2>/dev/null || echo "bench-idle: no screenshot of $1" >&2
}

game() {  # case name: starts the game, brings it to the case's state, measures it
  local name=$1 play="$tmp/play-$1-$round" control=1
  [[ "$name" == mouse ]] && control=2
  mkdir -p "$play"
  cp "$dist/VGA256.BGI" "$dist/MARVODAT.FIL" "$play/"
  printf "\\001\\00$control" >"$play/SETUP.CFG"  # colour monitor; keyboard or mouse
  start "$play" "$dist/marvolex"
  local window
  window=$(window_of '^Marvo Lex$')
  [[ -n "$window" ]] || { echo "bench-idle: the game's window did not open" >&2; exit 1; }
  xdotool windowfocus --sync "$window"
  sleep 12  # the dissolve and the logo
  if [[ "$name" != menu ]]; then
    xdotool key Down
    sleep 0.3
    xdotool key Return
    sleep 4  # the first room is drawn and described
  fi
  if [[ "$name" == load ]]; then
    xdotool key F3
    sleep 1
  fi
  keep_screen "$name" "$play"
  sleep 1
  measure "$name"
  stop
}

dosbox_case() {  # DOSBox at its prompt, its sound off
  local home="$tmp/dosbox-home"
  mkdir -p "$home"
  write_dosbox_conf "$tmp/dosbox.conf"
  start "$home" env HOME="$home" "$dosbox" -conf "$tmp/dosbox.conf"
  local window
  window=$(window_of '^DOSBox')
  [[ -n "$window" ]] || { echo "bench-idle: DOSBox's window did not open" >&2; exit 1; }
  sleep 4  # its start-up is not idling
  measure dosbox
  stop
}

floor_case() {  # the pointer loop's sleeps alone: case name, the program, and its argument
  start "$tmp" "$2" "${3:-}"
  sleep 1
  measure "$1"
  stop
}

cases=()
for c in ${IDLE_CASES:-menu keyboard mouse load dosbox floor send}; do
  case "$c" in
    menu | keyboard | mouse | load) cases+=("$c") ;;
    dosbox) if [[ -n "$dosbox" ]]; then cases+=(dosbox); else echo "dosbox not installed, skipped"; fi ;;
    floor | floor2) if [[ -n "$floor" ]]; then cases+=("$c"); else echo "no FLOOR program given, skipped"; fi ;;
    send) if [[ -n "$send_floor" ]]; then cases+=(send); else echo "no SEND_FLOOR program given, skipped"; fi ;;
    *) echo "bench-idle: no case $c" >&2; exit 1 ;;
  esac
done
echo "Idle marvolex under Xvfb, ${seconds} s a case, ${rounds} interleaved rounds (CPU as % of one core):"
for ((round = 1; round <= rounds; ++round)); do
  echo "round $round ($(cut -d' ' -f1-3 /proc/loadavg))"
  for c in "${cases[@]}"; do
    case "$c" in
      dosbox) dosbox_case ;;
      floor) floor_case floor "$floor" ;;
      floor2) floor_case floor2 "$floor" 2 ;;
      send) floor_case send "$send_floor" ;;
      *) game "$c" ;;
    esac
  done
done

echo "Medians of ${rounds} rounds (lowest-highest CPU)$([[ " ${cases[*]} " == *" dosbox "* ]] && echo ', and the ratio to DOSBox'):"
awk '
  function isort(a, m,   i, j, v) { for (i = 2; i <= m; i++) { v = a[i]; for (j = i - 1; j >= 1 && a[j] > v; j--) a[j + 1] = a[j]; a[j + 1] = v } }
  function median(a, m) { return m % 2 ? a[(m + 1) / 2] : (a[m / 2] + a[m / 2 + 1]) / 2 }
  { k = $1; n[k]++; cpu[k, n[k]] = $2; wake[k, n[k]] = $3 }
  END {
    split("menu keyboard mouse load dosbox floor floor2 send", order, " ")
    label["menu"] = "main menu"; label["keyboard"] = "room, keyboard mode"
    label["mouse"] = "room, mouse mode, pointer at rest"; label["load"] = "load dialog"
    label["dosbox"] = "DOSBox 0.74 at its prompt"; label["floor"] = "the pointer loop'"'"'s sleeps alone"
    label["floor2"] = "the same, the pause slept apart"
    label["send"] = "sleeps and the cross'"'"'s square sent"
    for (i = 1; i <= 8; i++) {
      k = order[i]; if (!(k in n)) continue
      delete c; delete w
      for (j = 1; j <= n[k]; j++) { c[j] = cpu[k, j]; w[j] = wake[k, j] }
      isort(c, n[k]); isort(w, n[k])
      mc[k] = median(c, n[k]); mw[k] = median(w, n[k]); lo[k] = c[1]; hi[k] = c[n[k]]
    }
    for (i = 1; i <= 8; i++) {
      k = order[i]; if (!(k in n)) continue
      line = sprintf("  %-34s %6.2f %% (%.2f-%.2f)  %7.1f wakeups/s", label[k], mc[k], lo[k], hi[k], mw[k])
      if (("dosbox" in mc) && mc["dosbox"] > 0 && k != "dosbox")
        line = line sprintf("   %.3fx DOSBox CPU, %.3fx its wakeups", mc[k] / mc["dosbox"], mw["dosbox"] > 0 ? mw[k] / mw["dosbox"] : 0)
      print line
    }
  }' "$tmp/results"
machine_line
