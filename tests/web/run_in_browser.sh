#!/usr/bin/env bash
# Runs a browser check of tests/web, SCRIPT.mjs, on the build ./web left in build-web/site (or
# PRISM_WEB_SITE), which it is given first, then the ARGUMENTS. ./test does not build the page
# itself (emscripten and the web libraries take minutes): with no web build, no Chromium or no
# puppeteer-core (deps/web/check installs it) the test is skipped, saying why.
# Usage: run_in_browser.sh SOURCE_DIR SCRIPT.mjs [ARGUMENTS...]
set -euo pipefail
root="$1"
script="$2"
shift 2
site="${PRISM_WEB_SITE:-$root/build-web/site}"
modules="$root/build-web/deps-src/node/node_modules"
skip() {
    echo "SKIPPED: $1"
    exit 77
}
[[ -f "$site/index.html" && -f "$site/index.wasm" ]] || skip "no web build in $site (run ./web to build one)"
command -v chromium >/dev/null || skip "no chromium installed (apt-get install chromium)"
[[ -d "$modules/puppeteer-core" ]] || skip "no puppeteer-core in $modules (deps/web/check installs it)"
# A page older than the sources it was built from would test yesterday's game.
# (-quit, not head: a pipe closed early would end the script under pipefail.)
newer="$(find "$root/app" "$root/engine" "$root/game" "$root/content" -newer "$site/index.wasm" -type f -print -quit)"
[[ -z "$newer" ]] || echo "note: $newer changed after the web build in $site; run ./web again to test it"
NODE_PATH="$modules" exec node "$root/tests/web/$script" "$site" "$@"
