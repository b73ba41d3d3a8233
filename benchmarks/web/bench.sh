#!/usr/bin/env bash
# Runs one of the web build's benchmarks, benchmarks/web/NAME.mjs: builds the page with ./web
# first and installs Chromium and puppeteer-core through deps/web/check's recipe.
#   load: the download (as sent, gzip and brotli) and the time to the first frame
#   rest: frames drawn and the browser's CPU over a board at rest, before and after resting
# Usage: benchmarks/web/bench.sh NAME [ARGUMENTS...]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
name="$1"
shift
"$root/web" "$root/build-web/site" >&2
"$root/deps/install" <(echo chromium) >&2
modules="$root/build-web/deps-src/node/node_modules"
grep -qs '"version": "24.43.1"' "$modules/puppeteer-core/package.json" ||
    npm install --prefix "${modules%/node_modules}" --no-save --no-audit --no-fund puppeteer-core@24.43.1 >&2
NODE_PATH="$modules" exec node "$root/benchmarks/web/$name.mjs" "$root/build-web/site" "$@"
