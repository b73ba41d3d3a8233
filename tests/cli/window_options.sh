#!/usr/bin/env bash
# --window opens a window of that size (portrait here), the size is remembered in the settings
# file of the XDG config folder, and the next run without the flag opens at the remembered size.
set -euo pipefail
binary="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
export XDG_CONFIG_HOME="$dir/config"
size() { echo "$(od -An -tu4 --endian=big -j16 -N4 "$1" | tr -d ' ')x$(od -An -tu4 --endian=big -j20 -N4 "$1" | tr -d ' ')"; }
run() { xvfb-run -a -s '-screen 0 1280x1280x24' "$binary" --scene 1 --frames 20 --data-dir "$dir/data" "$@"; }
run --window 720x1280 --screenshot "$dir/portrait.png"
[[ "$(size "$dir/portrait.png")" == "720x1280" ]] || { echo "--window 720x1280 drew $(size "$dir/portrait.png")"; exit 1; }
grep -qx "width=720" "$dir/config/prism-relay/window.conf"
grep -qx "height=1280" "$dir/config/prism-relay/window.conf"
grep -qx "fullscreen=0" "$dir/config/prism-relay/window.conf"
run --screenshot "$dir/remembered.png"
[[ "$(size "$dir/remembered.png")" == "720x1280" ]] || { echo "the remembered size drew $(size "$dir/remembered.png")"; exit 1; }
# A link planted in the settings file's place is replaced, never written through.
echo "kept" >"$dir/elsewhere"
ln -sf "$dir/elsewhere" "$dir/config/prism-relay/window.conf"
run --window 800x600 --screenshot "$dir/linked.png"
[[ "$(cat "$dir/elsewhere")" == "kept" ]] || { echo "window.conf was written through a link"; exit 1; }
grep -qx "width=800" "$dir/config/prism-relay/window.conf"
if "$binary" --window 10x10 --headless --frames 1 --data-dir "$dir/data" 2>/dev/null; then
    echo "--window 10x10 was taken"
    exit 1
fi
echo "the window took its size from --window and from the remembered settings"
