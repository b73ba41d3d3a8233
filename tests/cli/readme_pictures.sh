#!/usr/bin/env bash
# The README's pictures are there: each picture it shows is a PNG in the repository, under
# 200 KB, and it shows at least the main menu and a level at its start and solved.
#
#   readme_pictures.sh SOURCE_FOLDER
set -euo pipefail
cd "$1"
mapfile -t pictures < <(grep -o 'src="docs/pictures/[^"]*"' README.md | sed 's/^src="//; s/"$//')
[[ ${#pictures[@]} -ge 3 ]] || { echo "the README shows ${#pictures[@]} pictures, not the menu and a level's two"; exit 1; }
for picture in "${pictures[@]}"; do
    [[ -f "$picture" ]] || { echo "the README shows $picture, which is missing"; exit 1; }
    [[ "$(head -c 8 "$picture" | od -An -tx1 | tr -d ' \n')" == 89504e470d0a1a0a ]] ||
        { echo "$picture is not a PNG picture"; exit 1; }
    size=$(stat -c %s "$picture")
    ((size < 200 * 1024)) || { echo "$picture is $size bytes, over 200 KB"; exit 1; }
done
echo "${#pictures[@]} pictures present"
