#pragma once
// Small boards of shipped pieces: emitters, relay blocks and portal pairs are instances of their
// templates, placed as the level loader places them (at the pieces' height, turned about the
// vertical), plus plain obstacles. Cells are one unit apart; beams run above the floor cells'
// trigger volumes. Place pieces inside a Build, as a level's are placed inside its load.
#include <string>
#include <string_view>
#include <vector>

#include "engine/run/Run.h"
#include "game/beam/BeamFlow.h"
#include "game/beam/Emitter.h"
#include "game/beam/Portal.h"
#include "game/beam/RelayBlock.h"
#include "game/world/PieceCatalogue.h"
#include "tests/support/SceneHarness.h"
#include "tests/support/ShippedContent.h"

namespace beamtest {

constexpr float kHalf = static_cast<float>(game::kBodyWidth / 2); // launch points sit on the faces
// Frames for a board to come to rest: the entrance of emitters and targets (1.6 s), an emitter's
// own start (0.1 s) and a few frames to spare.
constexpr int kSettleFrames = 110;

// A cell of the board at the pieces' height.
inline glm::vec3 Cell(float x, float z) {
    return {x, game::kPieceHeight, z};
}

// A run of its own, with its null backends, as the game's runs have.
struct Board : engine::Run {
    support::SceneHarness harness{world};
    support::ShippedContent content{world};

    void Step(int frames = 1) { harness.Step(frames); }
    void Settle() { harness.Step(kSettleFrames); }
};

// The emitter of `colour` sending `travel`.
game::Emitter& PlaceEmitter(engine::World& world, glm::vec3 at, std::string_view travel,
                            std::string_view colour);

// A relay block of `kind` ("2", "3", "4"), turned by `turn` degrees clockwise seen from above.
game::RelayBlock& PlaceRelayBlock(engine::World& world, std::string_view kind, std::string_view colour,
                                  glm::vec3 at, int turn = 0);

// A portal pair of `kind`: the main end at `main` takes beams travelling `accepts`; the second end
// stands at `second`, turned by `turn`.
game::Portal& PlacePortalPair(engine::World& world, std::string_view kind, std::string_view colour,
                              glm::vec3 main, std::string_view accepts, glm::vec3 second, int turn = 0);

// The shipped templates of the same pieces, for the pool and for colour swaps.
engine::SceneObject& RelayTemplate(engine::World& world, std::string_view kind, std::string_view colour);
engine::SceneObject& PortalTemplate(engine::World& world, std::string_view kind, std::string_view colour);

// A quarter turn `degrees` clockwise seen from above, on top of how the piece stands.
glm::quat Turned(const engine::SceneObject& piece, float degrees);

// A box that stops beams, tagged as given.
engine::SceneObject& Obstacle(engine::World& world, glm::vec3 at, std::string_view tag = "Untagged");

// Points that agree up to rounding of turned transforms.
inline bool Near(glm::vec3 a, glm::vec3 b) {
    return glm::length(a - b) < 1e-4f;
}

// Whether a beam line is drawn (a dark line has both points at the origin, as at creation).
bool Drawn(const engine::LineRenderer* line);
// A piece's hole names and output directions, face by face.
std::vector<std::string> Holes(const game::BeamRelay& piece);
std::vector<std::string> Outputs(const game::BeamRelay& piece);
// The line of a piece's face whose output direction is `travel`.
const engine::LineRenderer* FaceLine(const game::BeamRelay& piece, std::string_view travel);
engine::SceneObject* FaceSpark(const game::BeamRelay& piece, std::string_view travel);

} // namespace beamtest
