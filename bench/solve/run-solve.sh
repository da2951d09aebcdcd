#!/usr/bin/env bash
# The solver on a script with its wall and CPU time and the states it expanded a second.
#
#   run-solve.sh TOOL SCRIPT
set -euo pipefail
tool=$(realpath "${1:?usage: run-solve.sh TOOL SCRIPT}")
script=$(realpath "${2:?usage: run-solve.sh TOOL SCRIPT}")
states=${SOLVE_STATES:-2000000}
threads=${SOLVE_THREADS:-4}
out=$(mktemp)
trap 'rm -f "$out" "$out.time"' EXIT
start=$(date +%s%N)
status=0
TIMEFORMAT='%U %S'
{ time "$tool" script solve "$script" --max-states "$states" --threads "$threads" >"$out" 2>&3 || status=$?; } 3>&2 2>"$out.time"
end=$(date +%s%N)
cat "$out"
read -r user sys <"$out.time"
expanded=$(sed -n 's/.*expanded: \([0-9]*\).*/\1/p' "$out" | head -1)
wall_ms=$(( (end - start) / 1000000 ))
echo "bench-solve: $threads threads, ${wall_ms} ms wall, ${user}+${sys} s CPU," \
     "$(( expanded * 1000 / (wall_ms > 0 ? wall_ms : 1) )) states expanded a second (exit $status)"
