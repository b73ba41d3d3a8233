#!/usr/bin/env bash
# --screenshot writes the frame the run ends on when no counted last frame comes (--frames 0, or
# an autoplay without --frames); a window asked for where there is no display is refused.
set -uo pipefail
binary="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
"$binary" --headless --frames 0 --screenshot "$dir/zero.png" --data-dir "$dir" 2>/dev/null
[[ -s "$dir/zero.png" ]] || { echo "--frames 0 wrote no screenshot"; exit 1; }
"$binary" --headless --scene 1 --autoplay --screenshot "$dir/autoplay.png" --data-dir "$dir" 2>/dev/null
[[ -s "$dir/autoplay.png" ]] || { echo "autoplay without --frames wrote no screenshot"; exit 1; }
# A write cut short (here by a limit on file sizes, as a full disk would) fails the run and says so,
# and leaves no truncated picture.
output="$( (ulimit -f 8; "$binary" --headless --frames 2 --screenshot "$dir/cut.png" --data-dir "$dir/cut" 2>&1) )"
status=$?
[[ $status == 1 && ! -e "$dir/cut.png" ]] || { echo "a screenshot cut short exited $status"; ls -l "$dir"; exit 1; }
grep -q "could not write the screenshot" <<<"$output" || { echo "$output"; exit 1; }
output="$(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 20 "$binary" --frames 5 --data-dir "$dir" 2>&1)"
status=$?
[[ $status == 1 ]] || { echo "a window without a display exited $status"; exit 1; }
grep -q "there is no display" <<<"$output" || { echo "$output"; exit 1; }
echo "screenshots at exit written; no window without a display"
