#!/usr/bin/env bash
# Compiles, without generating code, every source listed in SOURCES_FILE with clang and the fuzz
# build's flags, warnings as errors; exits 1 naming the files that do not compile, with clang's words.
#   clang_check.sh CLANG SOURCE_DIR GLM_INCLUDE SOURCES_FILE
set -uo pipefail
clang="$1" root="$2" glm="$3" list="$4"
logs="$(mktemp -d)"
trap 'rm -rf "$logs"' EXIT
# The compiler's own include folder must not be named again: its C headers' include_next would break.
[[ "$glm" == /usr/include ]] && glm="" || glm="-isystem$glm"
export clang root glm logs
check() {
    "$clang" -std=c++20 -Wall -Wextra -Werror -fsyntax-only -fsanitize=address,undefined,fuzzer-no-link \
        -I"$root" $glm -DGLM_FORCE_RADIANS -DGLM_ENABLE_EXPERIMENTAL -DPRISM_SOURCE_DIR="\"$root\"" \
        "$1" 2>"$logs/$(echo "$1" | tr / _).log" || echo "$1" >>"$logs/failed"
}
export -f check
grep -v '^$' "$list" | xargs -P "${PRISM_JOBS:-2}" -I{} bash -c 'check "$1"' _ {}
if [[ -s "$logs/failed" ]]; then
    echo "these do not compile with $clang:"
    cat "$logs/failed"
    cat "$logs"/*.log | head -40
    exit 1
fi
echo "$(grep -vc '^$' "$list") sources compile with $clang"
