#!/usr/bin/env bash
# Installs what is missing, builds the game into build/dist/ and starts it there.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF >/dev/null
cmake --build build --target dist
cd build/dist
# The first time, let the player choose the monitor and the controls (setup always ends with 1).
[[ -n "$(find . -maxdepth 1 -iname setup.cfg)" ]] || ./setup || true
exec ./marvolex
