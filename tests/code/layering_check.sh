#!/usr/bin/env bash
# The layers hold: the engine includes nothing of the game or the app; the core engine (every
# engine folder but the backend folders given) includes no backend and no platform library; the
# game includes no app, no backend and no platform library; and the game's folders do not include
# each other in a cycle; and the engine's folders stand on a ladder, each including only the
# floors below it and its own.
#
#   layering_check.sh ROOT BACKEND_FOLDER...     (backend folders relative to ROOT: engine/render/gl)
#
# Prints one line per fault and exits 1 when there is any.
set -euo pipefail

# The engine's folders, lowest floor first. A file stands on the longest folder that holds it.
ladder=(
    engine/core engine/content engine/services engine/store engine/render engine/render/text
    engine/input engine/physics engine/audio engine/ui engine/draw engine/scene engine/run
    engine/render/gl engine/audio/mixer engine/store/sqlite engine/platform/sdl
)
# The includes allowed to run up the ladder, as FILE INCLUDED: the world holds the run's store,
# which logs through the core.
ladder_exceptions=("engine/core/World.h engine/store/KeyValueStore.h")

root="$1"
shift
backends=("$@")
cd "$root"

# Headers of the libraries the backends wrap: SDL and SDL_mixer, OpenGL and libepoxy, SQLite,
# FreeType (also by its macros) and fontconfig.
platform='[<"](SDL[^>"]*|epoxy/[^>"]*|GL/[^>"]*|GLES[^>"]*|EGL/[^>"]*|sqlite3\.h|ft2build\.h|freetype/[^>"]*|fontconfig/[^>"]*)[>"]|FT_[A-Z0-9_]+_H'
backend_headers=""
for folder in "${backends[@]}"; do
    backend_headers+="${backend_headers:+|}\"${folder}/"
done
game_folders=(world beam level interaction control menu presentation)

faults=0
fault() {
    echo "$1"
    faults=$((faults + 1))
}

# Every include line of the C++ sources under the folders given, as FILE:LINE:TEXT.
includes() {
    local folder
    for folder in "$@"; do
        [[ -d "$folder" ]] || continue
        find "$folder" \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z |
            xargs -0 -r grep -HnE '^[[:space:]]*#[[:space:]]*include' || true
    done
}

# The index of the ladder's folder that holds the path, -1 for none.
floor_of() {
    local path="$1" best=-1 length=0 i
    for i in "${!ladder[@]}"; do
        if [[ "$path" == "${ladder[$i]}"/* && ${#ladder[$i]} -gt $length ]]; then
            best=$i
            length=${#ladder[$i]}
        fi
    done
    echo "$best"
}

is_exception() {
    local exception
    for exception in "${ladder_exceptions[@]}"; do
        [[ "$1" == "$exception" ]] && return 0
    done
    return 1
}

is_backend() {
    local file="$1" folder
    for folder in "${backends[@]}"; do
        [[ "$file" == "$folder"/* ]] && return 0
    done
    return 1
}

while IFS= read -r line; do
    file="${line%%:*}"
    if [[ "$line" =~ \"(game|app)/ ]]; then
        fault "$line: the engine includes ${BASH_REMATCH[1]}/"
    elif ! is_backend "$file"; then
        if [[ -n "$backend_headers" && "$line" =~ $backend_headers ]]; then
            fault "$line: the core engine includes a backend"
        elif [[ "$line" =~ $platform ]]; then
            fault "$line: the core engine includes a platform library"
        fi
    fi
    if [[ "$line" =~ \"(engine/[^\"]+)\" ]]; then
        included="${BASH_REMATCH[1]}"
        from=$(floor_of "$file")
        to=$(floor_of "$included")
        if ((from < 0)); then
            fault "$line: $(dirname "$file") is not on the engine's ladder"
        elif ((to > from)) && ! is_exception "$file $included"; then
            fault "$line: ${ladder[$from]} includes ${ladder[$to]}, above it on the engine's ladder"
        fi
    fi
done < <(includes engine)

edges="$(mktemp)"
trap 'rm -f "$edges"' EXIT
while IFS= read -r line; do
    file="${line%%:*}"
    if [[ "$line" =~ \"app/ ]]; then
        fault "$line: the game includes app/"
    elif [[ -n "$backend_headers" && "$line" =~ $backend_headers ]]; then
        fault "$line: the game includes an engine backend"
    elif [[ "$line" =~ $platform ]]; then
        fault "$line: the game includes a platform library"
    elif [[ "$line" =~ \"game/([a-z]+)/ ]]; then
        from="$(cut -d/ -f2 <<<"$file")"
        to="${BASH_REMATCH[1]}"
        if [[ "$file" == game/*/* && "$from" != "$to" && " ${game_folders[*]} " == *" $from "* &&
            " ${game_folders[*]} " == *" $to "* ]]; then
            echo "$from $to ${line%%:#*}" >>"$edges"
        fi
    fi
done < <(includes game)

# tsort names the folders of each cycle it meets; every include between two of them is shown.
if ! loops="$(cut -d' ' -f1,2 "$edges" | tsort 2>&1 >/dev/null)"; then
    cycle="$(sed -n 's/^tsort: \([a-z]*\)$/\1/p' <<<"$loops" | sort -u | tr '\n' ' ')"
    fault "the game folders include each other in a cycle: ${cycle% }"
    while read -r from to where; do
        if [[ " $cycle " == *" $from "* && " $cycle " == *" $to "* ]]; then
            echo "  $from -> $to: $where"
        fi
    done < <(sort -u -k1,2 "$edges")
fi

if ((faults > 0)); then
    echo "$faults layering faults"
    exit 1
fi
echo "layers hold"
