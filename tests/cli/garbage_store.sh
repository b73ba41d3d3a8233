#!/usr/bin/env bash
# A progress store full of garbage: the game starts, keeps the bad file aside, says so once and
# plays on with a fresh store that it can save.
set -euo pipefail
binary="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
head -c 4096 /dev/urandom > "$dir/progress.db"
"$binary" --headless --frames 5 --data-dir "$dir" 2> "$dir/stderr.txt"
# Led by the program's name, as every diagnostic of the game is.
grep -q "^prism-relay: .*progress.db" "$dir/stderr.txt" || { echo "no message about the bad store:"; cat "$dir/stderr.txt"; exit 1; }
[[ "$(grep -c . "$dir/stderr.txt")" -ge 1 ]]
ls "$dir"/progress.db.corrupt-* >/dev/null || { echo "bad store was not kept aside"; ls -la "$dir"; exit 1; }
"$binary" --data-dir "$dir" --store-dump >/dev/null
echo "garbage store kept aside and play went on"
