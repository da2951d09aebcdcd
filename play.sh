#!/usr/bin/env bash
# Installs what is missing, builds the game into build/dist/ and starts it there.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build
cd build/dist
if [[ -x ./marvolex ]]; then
  [[ -e setup.cfg || -e SETUP.CFG ]] || ./setup
  exec ./marvolex
fi
echo "Built build/dist/. The game's start-up is not written yet, so there is nothing to play."
