#pragma once
// Small boards built in code: an emitter, relay blocks of kind "2", "3" and "4", portal pairs and
// plain obstacles, each with the launch points, beam lines and sparks its template carries.
// Pieces stand on cells one unit apart at the pieces' height, bodies 0.8 wide, so beams run
// above the floor cells' trigger volumes.
#include <initializer_list>
#include <string_view>
#include <vector>

#include "engine/physics/PhysicsSystem.h"
#include "game/beam/BeamFlow.h"
#include "game/beam/Emitter.h"
#include "game/beam/Portal.h"
#include "game/beam/RelayBlock.h"
#include "tests/support/SceneHarness.h"

namespace beamtest {

constexpr float kPieceY = 0.55f;
constexpr float kHalf = 0.4f; // half a piece body: launch points sit on the faces

// A cell of the board at the pieces' height.
inline glm::vec3 Cell(float x, float z) {
    return {x, kPieceY, z};
}

struct Board {
    support::SceneHarness harness;
    engine::PhysicsSystem physics{harness.world};
    engine::World& world = harness.world;

    void Step(int frames = 1) { harness.Step(frames); }
};

// The emitter "Start_<letter>" with its line and BeamFlow; children: launch point, sparks,
// spinning decoration.
game::Emitter& PlaceEmitter(engine::World& world, glm::vec3 at, std::string_view travel,
                            std::string_view colour);

// A relay block "Block_<kind>_<letter>" tagged "reset". `faces` are the output directions of its
// holes; empty picks the kind's usual faces: "2" straight through along x, "3" adds +z, "4" all.
game::RelayBlock& PlaceRelayBlock(engine::World& world, std::string_view kind, std::string_view colour,
                                  glm::vec3 at, std::initializer_list<std::string_view> faces = {});

// A portal "Portal_1_<letter>": the main end at `main` takes beams travelling `accepts`; the
// second end at `second` sends out of `exits`.
game::Portal& PlacePortalPair(engine::World& world, std::string_view colour, glm::vec3 main,
                              std::string_view accepts, glm::vec3 second,
                              std::initializer_list<std::string_view> exits);

// Templates of the same pieces standing at the origin (a portal's second end 3 along x), for the
// pool and for colour swaps.
engine::SceneObject& RelayTemplate(engine::World& world, std::string_view kind, std::string_view colour);
engine::SceneObject& PortalTemplate(engine::World& world, std::string_view colour, std::string_view accepts,
                                    std::initializer_list<std::string_view> exits);

// A box that stops beams, tagged as given.
engine::SceneObject& Obstacle(engine::World& world, glm::vec3 at, std::string_view tag = "Untagged");

// Points that agree up to rounding of turned transforms.
inline bool Near(glm::vec3 a, glm::vec3 b) {
    return glm::length(a - b) < 1e-4f;
}

// Whether a beam line is drawn (a dark line has both points at the origin, as at creation).
bool Drawn(const engine::LineRenderer* line);
// The drawn line of a piece's face whose output direction is `travel`.
const engine::LineRenderer* FaceLine(const game::BeamRelay& piece, std::string_view travel);
engine::SceneObject* FaceSpark(const game::BeamRelay& piece, std::string_view travel);

} // namespace beamtest
