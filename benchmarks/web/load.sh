#!/usr/bin/env bash
# Measures the web build's download and start (benchmarks/web/load.mjs): builds it with ./web
# first, installs Chromium and puppeteer-core through deps/web/check's recipe.
# Usage: benchmarks/web/load.sh [RUNS]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
"$root/web" "$root/build-web/site" >&2
"$root/deps/install" <(echo chromium) >&2
modules="$root/build-web/deps-src/node/node_modules"
grep -qs '"version": "24.43.1"' "$modules/puppeteer-core/package.json" ||
    npm install --prefix "${modules%/node_modules}" --no-save --no-audit --no-fund puppeteer-core@24.43.1 >&2
NODE_PATH="$modules" exec node "$root/benchmarks/web/load.mjs" "$root/build-web/site" "${1:-5}"
