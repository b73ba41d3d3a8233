#!/usr/bin/env bash
# The layers hold: the engine includes nothing of the game or the app; the core engine (every
# engine folder but the backend folders given) includes no backend and no platform library; the
# engine's folders include only folders on their own rung of the ladder or below it; the game
# includes no app, no backend and no platform library; the rules (game/rules) include nothing of
# the engine, not even through a header of the game they include; and the game's folders do not
# include each other in a cycle.
#
#   layering_check.sh ROOT BACKEND_FOLDER...     (backend folders relative to ROOT: engine/render/gl)
#
# Prints one line per fault and exits 1 when there is any.
set -euo pipefail

# The engine's folders from the bottom rung up: a folder may include its own rung and those below.
# A file belongs to the longest folder of the list that holds it.
ladder=(core content services store store/sqlite render render/text input physics ui audio audio/mixer
    draw render/gl scene run platform/sdl)
# Imports that still run up the ladder, as FROM>TO folders; each must still be made, or the list
# says more than the code. LAYERING_UPWARD (space-separated) stands in for the list, for the
# check's own test. The one left: the world holds the run's store (core/World.h includes
# store/KeyValueStore.h), which every component reaches through its world, and the store logs
# through the core.
upward=('core>store')
if [[ -n "${LAYERING_UPWARD+set}" ]]; then
    read -ra upward <<<"$LAYERING_UPWARD"
fi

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
game_folders=(world rules beam level interaction control menu presentation)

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

# The rung of an engine file or include path (engine/FOLDER/...) as "INDEX FOLDER": the index of
# its longest folder in the ladder, or "-1 -" for a folder the ladder does not name.
rung() {
    local path="${1#engine/}" i best=-1 folder=-
    for i in "${!ladder[@]}"; do
        if [[ "$path" == "${ladder[$i]}"/* && ${#ladder[$i]} -gt ${#folder} ]]; then
            best=$i
            folder="${ladder[$i]}"
        fi
    done
    echo "$best $folder"
}
used_upward=()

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
    elif ! is_backend "$file" && [[ -n "$backend_headers" && "$line" =~ $backend_headers ]]; then
        fault "$line: the core engine includes a backend"
    elif ! is_backend "$file" && [[ "$line" =~ $platform ]]; then
        fault "$line: the core engine includes a platform library"
    elif [[ "$line" =~ \"(engine/[^\"]+)\" ]]; then
        read -r from_rung from <<<"$(rung "$file")"
        read -r to_rung to <<<"$(rung "${BASH_REMATCH[1]}")"
        if ((from_rung < 0)); then
            fault "$line: the ladder has no rung for $(dirname "$file")"
        elif ((to_rung > from_rung)); then
            if [[ " ${upward[*]} " == *" $from>$to "* ]]; then
                used_upward+=("$from>$to")
            else
                fault "$line: the engine's $from includes $to, higher on the ladder"
            fi
        fi
    fi
done < <(includes engine)
for pair in "${upward[@]}"; do
    if [[ " ${used_upward[*]} " != *" $pair "* ]]; then
        fault "the ladder lets $pair run up, and no include does: take it off the list"
    fi
done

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

# The first engine include that a game header reaches through the game headers it includes, as
# FILE:LINE:TEXT; nothing when there is none.
declare -A reached
engine_through() {
    local header="$1" line next
    [[ -n "${reached[$header]+seen}" ]] && return 0
    reached[$header]=""
    [[ -f "$header" ]] || return 0
    while IFS= read -r line; do
        if [[ "$line" =~ \"engine/ ]]; then
            reached[$header]="$line"
        elif [[ "$line" =~ \"(game/[^\"]+)\" ]]; then
            next="${BASH_REMATCH[1]}"
            engine_through "$next"
            reached[$header]="${reached[$next]}"
        fi
        [[ -n "${reached[$header]}" ]] && break
    done < <(grep -HnE '^[[:space:]]*#[[:space:]]*include' "$header" || true)
    return 0
}

# The rules are plain C++ over the level's words: the solver, the tools and the game share them
# without the engine.
while IFS= read -r line; do
    if [[ "$line" =~ \"engine/ ]]; then
        fault "$line: the rules include the engine"
    elif [[ "$line" =~ \"(game/[^\"]+)\" && "${BASH_REMATCH[1]}" != game/rules/* ]]; then
        header="${BASH_REMATCH[1]}"
        engine_through "$header"
        if [[ -n "${reached[$header]}" ]]; then
            fault "$line: the rules include the engine through ${reached[$header]}"
        fi
    fi
done < <(includes game/rules)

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
