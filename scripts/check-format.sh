#!/usr/bin/env bash
# Checks that C++ sources follow .clang-format. With a git revision, only the files changed
# since it (what a change touches: `scripts/check-format.sh main`); without, every source.
# `--fix` formats them instead of checking.
set -euo pipefail
cd "$(dirname "$0")/.."
fix=0
[[ "${1:-}" == "--fix" ]] && { fix=1; shift; }
format=$(command -v clang-format-14 || command -v clang-format || true)
[[ -n "$format" ]] || { echo "clang-format is not installed (scripts/install-deps.sh --test)"; exit 77; }
if [[ $# -gt 0 ]]; then
  mapfile -t files < <(git diff --name-only --diff-filter=d "$1" -- '*.cpp' '*.h')
else
  mapfile -t files < <(find game platform programs setup shared tests tools fuzz bench \
                         -name '*.cpp' -o -name '*.h' | grep -v '^game/data/generated' | sort)
fi
((${#files[@]})) || exit 0
if ((fix)); then
  "$format" -i "${files[@]}"
else
  "$format" --dry-run --Werror "${files[@]}"
fi
