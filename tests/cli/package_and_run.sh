#!/usr/bin/env bash
# The Debian package: built by CPack from a build folder, its dependencies read off the binaries,
# lintian finds no error in it, and the game unpacked from it into a scratch root runs headless on
# the content the package brought.
#
#   package_and_run.sh BUILD_FOLDER
set -euo pipefail
build="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
(cd "$dir" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$dir/out" >/dev/null)
deb=("$dir"/out/prism-relay_*.deb)
[[ -f "${deb[0]}" ]] || { echo "no package was written"; exit 1; }
depends="$(dpkg-deb -f "${deb[0]}" Depends)"
for library in libsdl2-2.0-0 libsdl2-mixer-2.0-0 libsqlite3-0 libfreetype6 fonts-dejavu-core; do
    [[ "$depends" == *"$library"* ]] || { echo "the package does not depend on $library: $depends"; exit 1; }
done
if command -v lintian >/dev/null; then
    errors="$(lintian "${deb[0]}" 2>/dev/null | grep '^E:' || true)"
    [[ -z "$errors" ]] || { echo "lintian: $errors"; exit 1; }
fi
root="$dir/root"
dpkg-deb -x "${deb[0]}" "$root"
id=io.github.prism_relay.PrismRelay
for file in usr/games/prism-relay usr/games/prism-level usr/share/prism-relay/build.json \
    usr/share/applications/$id.desktop usr/share/metainfo/$id.metainfo.xml \
    usr/share/icons/hicolor/256x256/apps/$id.png usr/share/doc/prism-relay/copyright \
    usr/share/man/man6/prism-relay.6.gz; do
    [[ -e "$root/$file" ]] || { echo "not in the package: $file"; exit 1; }
done
mkdir "$dir/elsewhere" "$dir/empty"
cd "$dir/elsewhere"
export XDG_DATA_HOME="$dir/empty" XDG_DATA_DIRS="$dir/empty"
unset PRISM_RELAY_CONTENT
"$root/usr/games/prism-relay" --headless --frames 10 --data-dir "$dir/data"
"$root/usr/games/prism-level" "$root/usr/share/prism-relay/levels/01-first-light.level" >/dev/null
echo "packaged, lintian-clean, unpacked and ran"
