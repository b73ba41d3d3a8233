#!/usr/bin/env bash
# The layering check on small trees: a sound one passes, and each fault added to it on its own
# (an engine file that includes the game, say, or a file taken away) fails the check with the
# fault named.
#
#   layering_check_test.sh CHECK_SCRIPT
set -euo pipefail
check="$1"
work="$(mktemp -d)"
# The trees' own imports that run up the ladder, instead of the engine's.
export LAYERING_UPWARD='core>store render>scene'
trap 'rm -rf "$work"' EXIT

# Engine folders on three rungs of the ladder (core, render, scene), one backend folder
# (engine/render/gl), the rules, and three more game folders in layers.
sound_tree() {
    local tree="$1"
    mkdir -p "$tree"/engine/core "$tree"/engine/render/gl "$tree"/engine/scene "$tree"/game/world \
        "$tree"/game/rules "$tree"/game/beam "$tree"/game/level
    printf '#include <vector>\n\n#include "engine/core/Thing.h"\n' >"$tree/engine/core/Thing.cpp"
    printf '#include "engine/core/Thing.h"\n' >"$tree/engine/render/Mesh.h"
    printf '#include "engine/render/Mesh.h"\n' >"$tree/engine/scene/Scene.cpp"
    printf '#include <epoxy/gl.h>\n\n#include "engine/core/Thing.h"\n' >"$tree/engine/render/gl/Gl.cpp"
    printf '#include <glm/vec3.hpp>\n' >"$tree/game/world/Words.h"
    printf '#include "engine/core/Thing.h"\n' >"$tree/game/world/Colour.h"
    printf '#include "game/world/Words.h"\n' >"$tree/game/rules/Rule.h"
    printf '#include "game/rules/Rule.h"\n' >"$tree/game/rules/Rule.cpp"
    # Today's imports that run up the ladder, which the check lets through by name.
    printf '#include "engine/scene/Scene.h"\n' >"$tree/engine/render/Library.cpp"
    printf '#include "engine/store/Store.h"\n' >"$tree/engine/core/World.h"
    printf '#include "game/world/Colour.h"\n' >"$tree/game/beam/Beam.cpp"
    printf '#include "game/beam/Beam.h"\n#include "game/level/Level.h"\n' >"$tree/game/level/Level.cpp"
}

failures=0
sound_tree "$work/sound"
if ! output="$("$check" "$work/sound" engine/render/gl)"; then
    echo "FAIL a sound tree is refused:"
    echo "$output"
    failures=$((failures + 1))
fi

# name | file | the include added to it | what the check must say
cases=(
    'engine includes game|engine/core/Thing.cpp|#include "game/world/Colour.h"|engine/core/Thing.cpp:4:#include "game/world/Colour.h": the engine includes game/'
    'a backend includes app|engine/render/gl/Gl.cpp|#include "app/Application.h"|the engine includes app/'
    'core includes a backend|engine/core/Thing.cpp|#include "engine/render/gl/Gl.h"|the core engine includes a backend'
    'core includes SDL|engine/core/Thing.cpp|#include <SDL.h>|the core engine includes a platform library'
    'core includes FreeType by its macro|engine/core/Thing.cpp|#include FT_FREETYPE_H|the core engine includes a platform library'
    'game includes SQLite|game/world/Colour.h|#include <sqlite3.h>|the game includes a platform library'
    'game includes a backend|game/beam/Beam.cpp|#include "engine/render/gl/Gl.h"|the game includes an engine backend'
    'the rules include the engine|game/rules/Rule.cpp|#include "engine/core/Thing.h"|game/rules/Rule.cpp:2:#include "engine/core/Thing.h": the rules include the engine'
    'the rules reach the engine through a game header|game/rules/Rule.h|#include "game/world/Colour.h"|the rules include the engine through game/world/Colour.h:1:#include "engine/core/Thing.h"'
    'an engine import runs up the ladder|engine/core/Thing.cpp|#include "engine/render/Mesh.h"|engine/core/Thing.cpp:4:#include "engine/render/Mesh.h": the engine'"'"'s core includes render, higher on the ladder'
    'a backend reaches above its rung|engine/render/gl/Gl.cpp|#include "engine/scene/Scene.h"|the engine'"'"'s render/gl includes scene, higher on the ladder'
    'a folder off the ladder|engine/tools/Tool.cpp|#include "engine/core/Thing.h"|the ladder has no rung for engine/tools'
    'game folders in a cycle|game/world/Colour.h|#include "game/level/Level.h"|the game folders include each other in a cycle: beam level world'
    # A run-up that the list lets through and no include makes any more: the list shrinks with
    # the code.
    'a stale run-up on the list|engine/core/World.h|removed|the ladder lets core>store run up, and no include does'
)
for entry in "${cases[@]}"; do
    IFS='|' read -r name file include expected <<<"$entry"
    tree="$work/$name"
    sound_tree "$tree"
    mkdir -p "$(dirname "$tree/$file")"
    if [[ "$include" == removed ]]; then
        rm "$tree/$file"
    else
        echo "$include" >>"$tree/$file"
    fi
    status=0
    output="$("$check" "$tree" engine/render/gl)" || status=$?
    if [[ $status -ne 1 || "$output" != *"$expected"* ]]; then
        echo "FAIL $name: exit $status, expected \"$expected\" in:"
        echo "$output"
        failures=$((failures + 1))
    fi
done

if ((failures > 0)); then
    exit 1
fi
echo "the check passes a sound tree and names each of ${#cases[@]} faults"
