#pragma once
// The game's one entry point into a run: every game component becomes nameable in content files,
// ".level" files load as scenes (and are checked by --check), the pieces' meshes are known by
// the names their templates use, and the piece templates and materials are made from the catalogue. The
// application, the tools, the tests and the benchmarks all install the game this way.

namespace engine {
class RunContext;
}

namespace game {

void Install(engine::RunContext& context);

} // namespace game
