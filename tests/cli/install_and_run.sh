#!/usr/bin/env bash
# Installed like a desktop game: `cmake --install` into a fresh prefix, the desktop entry and the
# metainfo validate, and the installed binary runs from another folder on the content it finds
# beside itself, and on nothing else.
set -euo pipefail
build="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
prefix="$dir/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null
id=io.github.prism_relay.PrismRelay
for file in bin/prism-relay bin/prism-level share/prism-relay/build.json share/applications/$id.desktop \
    share/icons/hicolor/scalable/apps/$id.svg share/icons/hicolor/256x256/apps/$id.png share/metainfo/$id.metainfo.xml; do
    [[ -e "$prefix/$file" ]] || { echo "not installed: $file"; exit 1; }
done
desktop-file-validate "$prefix/share/applications/$id.desktop"
appstreamcli validate --no-net --strict "$prefix/share/metainfo/$id.metainfo.xml"
mkdir "$dir/elsewhere" "$dir/empty"
cd "$dir/elsewhere"
export XDG_DATA_HOME="$dir/empty" XDG_DATA_DIRS="$dir/empty"
unset PRISM_RELAY_CONTENT
"$prefix/bin/prism-relay" --headless --frames 10 --data-dir "$dir/data"
mv "$prefix/share/prism-relay" "$dir/moved"
if "$prefix/bin/prism-relay" --headless --frames 10 --data-dir "$dir/data" 2>/dev/null; then
    echo "the installed binary ran without its installed content: it read content from elsewhere"
    exit 1
fi
# Moved into a standard data directory, the content is found there.
XDG_DATA_DIRS="$dir/moved-share" && mkdir "$XDG_DATA_DIRS" && mv "$dir/moved" "$XDG_DATA_DIRS/prism-relay"
"$prefix/bin/prism-relay" --headless --frames 10 --data-dir "$dir/data"
echo "installed, validated, and ran on its installed content"
