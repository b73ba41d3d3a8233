#!/usr/bin/env bash
# Under a limit on file sizes too small for the store, saves fail and say so once; the game is not
# killed by the signal such a limit sends, and plays its level to the end.
set -uo pipefail
binary="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
(ulimit -f 4; "$binary" --headless --scene 1 --autoplay --data-dir "$dir" 2>"$dir/err.txt")
status=$?
[[ $status == 0 ]] || { echo "exit $status"; cat "$dir/err.txt"; exit 1; }
[[ "$(grep -c "could not save" "$dir/err.txt")" == 1 ]] || { cat "$dir/err.txt"; exit 1; }
grep -q "ulimit -f" "$dir/err.txt" || { cat "$dir/err.txt"; exit 1; }
echo "a file-size limit fails saves, once said, and play goes on"
