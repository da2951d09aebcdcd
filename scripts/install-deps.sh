#!/usr/bin/env bash
# Installs what building (and, with --test, testing) needs on Debian 12; skips what is there.
set -euo pipefail
pkgs=(build-essential cmake ninja-build pkg-config libsdl2-dev libpng-dev libncurses-dev librsvg2-bin)
if [[ "${1:-}" == "--test" ]]; then
  pkgs+=(libgtest-dev xvfb xdotool tmux recode hunspell hunspell-cs graphviz clang libclang-rt-14-dev ffmpeg)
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
