#!/usr/bin/env bash
# Every shipped level, played from the command line by its recorded solution: the game exits 0
# and the store holds the first completion with one attempt and some time.
set -euo pipefail
binary="$1"
content="$2"
count=$(grep -c '"file": "levels/' "$content/build.json")
for ((n = 1; n <= count; n++)); do
    dir="$(mktemp -d)"
    "$binary" --headless --scene "$n" --autoplay --data-dir "$dir" 2>/dev/null || { echo "level $n: autoplay failed"; exit 1; }
    dump="$("$binary" --data-dir "$dir" --store-dump)"
    grep -qx "level_$n string \"yes\"" <<<"$dump" || { echo "level $n: not stored as completed"; exit 1; }
    grep -qx "count_$n int 1" <<<"$dump" || { echo "level $n: attempts not 1"; exit 1; }
    grep -q "^time_$n float [1-9]" <<<"$dump" || { echo "level $n: no time stored"; exit 1; }
    if ((n < count)); then
        grep -q "\"number_level\":\"$n\"" "$dir/analytics.jsonl" || { echo "level $n: no Level_complete event"; exit 1; }
    fi
    rm -rf "$dir"
done
echo "all $count levels played to their end"
