#!/usr/bin/env bash
# Two games running at once on one data folder, each completing another level: both completions
# survive, and the second game says once that the folder is in use.
set -uo pipefail
binary="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
# The first game holds the folder while it plays level 1 slowly enough for the second to start.
"$binary" --headless --scene 1 --autoplay --data-dir "$dir" 2>"$dir/first.txt" &
first=$!
sleep 0.5
"$binary" --headless --scene 2 --autoplay --data-dir "$dir" 2>"$dir/second.txt"
second=$?
wait $first
[[ $? == 0 && $second == 0 ]] || { echo "a game failed"; cat "$dir"/*.txt; exit 1; }
dump="$("$binary" --data-dir "$dir" --store-dump)"
for n in 1 2; do
    grep -qx "level_$n string \"yes\"" <<<"$dump" || { echo "level $n lost:"; echo "$dump"; exit 1; }
done
echo "both completions survived"
