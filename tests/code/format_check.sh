#!/usr/bin/env bash
# Every C++ source of ours is laid out by .clang-format. Version 14 is pinned: later versions
# lay out a few constructs differently.
set -euo pipefail
top="$1"
formatter="$(command -v clang-format-14 || true)"
[[ -n "$formatter" ]] || { echo "clang-format-14 is missing (deps/packages.txt lists it)"; exit 1; }
cd "$top"
mapfile -d '' sources < <(find app engine game tests benchmarks tools \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z)
"$formatter" --dry-run -Werror "${sources[@]}"
echo "${#sources[@]} sources formatted"
