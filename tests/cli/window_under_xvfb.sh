#!/usr/bin/env bash
# The real window: under a virtual X server the game opens its window on the first level, plays
# it for a few seconds and writes its last frame.
set -euo pipefail
binary="$1"
command -v xvfb-run >/dev/null || { echo "xvfb-run is missing (deps/install brings it)"; exit 1; }
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
XDG_CONFIG_HOME="$dir/config" xvfb-run -a -s '-screen 0 1280x720x24' "$binary" --scene 1 --frames 120 --screenshot "$dir/shot.png" --data-dir "$dir/data"
# A PNG of the window's size: the signature, then the header's width and height.
[[ "$(head -c 8 "$dir/shot.png" | od -An -tx1 | tr -d ' \n')" == "89504e470d0a1a0a" ]]
[[ "$(od -An -tu1 -j16 -N8 "$dir/shot.png" | tr -s ' ')" == " 0 0 5 0 0 0 2 208" ]]
echo "window opened and its last frame was written"
