#!/usr/bin/env bash
# Installs what building (and, with --test, testing) needs on Debian 12; skips what is there.
# With --web (alone or after --test) also the web build's: emscripten, Chromium, and the
# browser test's puppeteer-core from npm into tests/web/node_modules.
set -euo pipefail
pkgs=(build-essential cmake ninja-build pkg-config libsdl2-dev libx11-xcb-dev libxcb-shm0-dev libpng-dev libncurses-dev
      librsvg2-bin)
web=0
for a in "$@"; do [[ "$a" == "--web" ]] && web=1; done
if ((web)); then
  pkgs+=(emscripten chromium)
  # A node and npm from elsewhere (which bring their own npm) are used as they are.
  command -v node >/dev/null || pkgs+=(nodejs)
  command -v npm >/dev/null || pkgs+=(npm)
fi
if [[ "${1:-}" == "--test" ]]; then
  pkgs+=(libgtest-dev clang-format xvfb xdotool tmux recode hunspell hunspell-cs graphviz clang libclang-rt-14-dev ffmpeg
         desktop-file-utils appstream lintian man-db dpkg-dev file)
fi
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [[ $(id -u) -ne 0 ]] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
if ((web)); then
  # The browser test's one npm package, as package-lock.json pins it; no browser is downloaded
  # (puppeteer-core drives Debian's Chromium).
  (cd "$(dirname "$0")/../tests/web" && npm ci --no-audit --no-fund --ignore-scripts)
fi
