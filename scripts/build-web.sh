#!/usr/bin/env bash
# Builds the web page into build/web/: the native build first (its generators make the
# script, fonts, pictures and data files), then the game with emscripten in build-web/.
# Serve the folder with any static file server, e.g.
#   python3 -m http.server -d build/web 8000    and open http://127.0.0.1:8000/
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="${MARVO_JOBS:-4}"
if ! command -v emcmake >/dev/null; then
  echo "emscripten is missing: scripts/install-deps.sh --web installs it" >&2
  exit 1
fi
# Debian's emscripten finds its JavaScript helpers (acorn) among Debian's node modules; a
# node from elsewhere needs to be told where they are.
export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"
if [[ ! -f build/CMakeCache.txt ]]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build build -j "$jobs" --target marvo_assets marvo_script_data marvo_driver_file marvo_room_pictures
if [[ ! -f build-web/CMakeCache.txt ]]; then
  emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release -DMARVO_WEB=ON \
    -DMARVO_NATIVE_BUILD="$PWD/build" ${MARVO_WERROR:+-DMARVO_WERROR=ON}
fi
cmake --build build-web -j "$jobs"
echo "The page is in build/web/"
