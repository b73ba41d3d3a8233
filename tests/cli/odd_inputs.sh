#!/usr/bin/env bash
# Odd paths and numbers on the command line: each ends with its exit status and a clear message,
# never an abort or a hang.
set -uo pipefail
binary="$1"
content="$2"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
mkdir "$dir/folder" "$dir/data"
mkfifo "$dir/fifo"
mkdir -p "$dir/dumpfolder/progress.db"
truncate -s 20M "$dir/huge.level"
cp "$content/levels/01-first-light.level" "$dir/outside.level"
printf 'cells:\n  #. .\n' > "$dir/faulty.level"
failed=0
# status | message | flags...
while IFS='|' read -r status message flags; do
    [[ -z "$status" ]] && continue
    eval "set -- $flags"
    output="$(timeout 60 "$binary" "$@" 2>&1)"
    got=$?
    if [[ "$got" != "$status" ]] || ! grep -qF -- "$message" <<<"$output"; then
        echo "FAIL: $flags: exit $got (wanted $status), output:"
        echo "$output" | head -5
        failed=1
    fi
done <<TABLE
1|is a folder, not a file|--headless --level "$dir/folder" --data-dir "$dir/data"
1|is not a regular file|--headless --level /dev/zero --data-dir "$dir/data"
1|is larger than the 8 MB|--headless --level "$dir/huge.level" --data-dir "$dir/data"
1|is not a regular file|--headless --level "$dir/fifo" --data-dir "$dir/data"
1|is a folder, not a file|--headless --autoplay --level "$dir/folder" --data-dir "$dir/data"
0||--headless --autoplay --scene 1 --frames 99999999999 --data-dir "$dir/data"
1|autoplay plays level files only|--headless --autoplay --scene 0 --data-dir "$dir/data"
2|--data-dir needs a folder|--data-dir ""
1|is not a regular file|--store-dump --data-dir "$dir/dumpfolder"
1|is not a folder|--store-dump --data-dir "$dir/huge.level"
1|cannot write the gallery|--gallery "$dir/huge.level"
1|cannot write the gallery|--gallery /dev/null
1|is not a regular file|--headless --frames 1 --screenshot "$dir/fifo" --data-dir "$dir/data"
1|is not a regular file|--headless --frames 1 --screenshot /dev/null --data-dir "$dir/data"
1|is a folder, not a file|--headless --frames 1 --screenshot "$dir/folder" --data-dir "$dir/data"
0|outside.level: ok|--check "$dir/outside.level"
1|faulty.level:2:3: cells are written apart|--check "$dir/faulty.level"
TABLE
exit $failed
