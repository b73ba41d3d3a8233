#!/usr/bin/env bash
# The layering check on small trees: a sound one passes, and each fault added to it on its own
# (an engine file that includes the game, say) fails the check with the fault named.
#
#   layering_check_test.sh CHECK_SCRIPT
set -euo pipefail
check="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# A core engine folder with the one include allowed to run up the engine's ladder, a floor above
# it, one backend folder (engine/render/gl), and three game folders in layers.
sound_tree() {
    local tree="$1"
    mkdir -p "$tree"/engine/core "$tree"/engine/ui "$tree"/engine/render/gl "$tree"/game/world "$tree"/game/beam \
        "$tree"/game/level
    printf '#include <vector>\n\n#include "engine/core/Thing.h"\n' >"$tree/engine/core/Thing.cpp"
    printf '#include "engine/store/KeyValueStore.h"\n' >"$tree/engine/core/World.h"
    printf '#include "engine/core/Thing.h"\n' >"$tree/engine/ui/Widget.cpp"
    printf '#include <epoxy/gl.h>\n\n#include "engine/core/Thing.h"\n' >"$tree/engine/render/gl/Gl.cpp"
    printf '#include "engine/core/Thing.h"\n' >"$tree/game/world/Colour.h"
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
    'core includes a floor above it|engine/core/Thing.cpp|#include "engine/ui/Widget.h"|engine/core/Thing.cpp:4:#include "engine/ui/Widget.h": engine/core includes engine/ui, above it on the engine'"'"'s ladder'
    'an engine folder off the ladder|engine/gadgets/Gadget.cpp|#include "engine/core/Thing.h"|engine/gadgets is not on the engine'"'"'s ladder'
    'core includes SDL|engine/core/Thing.cpp|#include <SDL.h>|the core engine includes a platform library'
    'core includes FreeType by its macro|engine/core/Thing.cpp|#include FT_FREETYPE_H|the core engine includes a platform library'
    'game includes SQLite|game/world/Colour.h|#include <sqlite3.h>|the game includes a platform library'
    'game includes a backend|game/beam/Beam.cpp|#include "engine/render/gl/Gl.h"|the game includes an engine backend'
    'game folders in a cycle|game/world/Colour.h|#include "game/level/Level.h"|the game folders include each other in a cycle: beam level world'
)
for entry in "${cases[@]}"; do
    IFS='|' read -r name file include expected <<<"$entry"
    tree="$work/$name"
    sound_tree "$tree"
    mkdir -p "$(dirname "$tree/$file")"
    echo "$include" >>"$tree/$file"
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
