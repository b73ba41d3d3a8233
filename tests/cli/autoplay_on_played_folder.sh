#!/usr/bin/env bash
# Autoplay twice in a row on one data folder (the second run starts with the "Ready" the first
# left behind), then once with too few frames, which says so and exits 2.
set -uo pipefail
binary="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
for run in 1 2; do
    "$binary" --headless --scene 2 --autoplay --data-dir "$dir" 2>"$dir/err.txt" ||
        { echo "run $run failed:"; cat "$dir/err.txt"; exit 1; }
done
"$binary" --headless --scene 2 --autoplay --frames 30 --data-dir "$dir" 2>"$dir/err.txt"
status=$?
[[ $status == 2 ]] || { echo "short --frames exited $status, not 2"; exit 1; }
grep -q "ran out before the level was played to its end" "$dir/err.txt" || { cat "$dir/err.txt"; exit 1; }
echo "autoplay passes on a played folder and says when its frames run out"
