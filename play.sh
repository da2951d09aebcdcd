#!/usr/bin/env bash
# Installs what is missing, builds the game, installs it into build/play/ and starts it in the
# player's folder (~/.local/share/marvolex), so the settings and the saved games survive a
# rebuild or `rm -rf build`.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF >/dev/null
cmake --build build --target installable
cmake --install build --prefix "$PWD/build/play" >/dev/null

# The folder the installed game keeps SETUP.CFG and the saved games in.
data_home=${XDG_DATA_HOME:-}
[[ "$data_home" == /* ]] || data_home="$HOME/.local/share"
player="$data_home/marvolex"
mkdir -p "$player"
# Settings and saves of the older play command, which played in build/dist/, come along once.
for f in build/dist/SETUP.CFG build/dist/SaveGame.00[1-5]; do
  [[ -f "$f" && ! -e "$player/$(basename "$f")" ]] && cp -p "$f" "$player/"
done
cd "$player"
# The first time, let the player choose the monitor and the controls (setup always ends with 1).
[[ -n "$(find . -maxdepth 1 -iname setup.cfg)" ]] || "$OLDPWD/build/play/bin/marvolex-setup" || true
exec "$OLDPWD/build/play/bin/marvolex"
