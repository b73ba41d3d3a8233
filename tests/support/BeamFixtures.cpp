/*
 * Sets up beam pieces in a test world and reads back what their faces hold. Placing goes from
 * words to a template name, then to an instance of that shipped template turned from its own
 * rotation, and ends with the component the test works on. The readers walk a piece's faces and
 * change nothing, so they can be called at any point after placing.
 */
#include "tests/support/BeamFixtures.h"

#include <string>

#include "engine/core/EulerAngles.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/LineRenderer.h"
#include "game/world/Directions.h"

namespace beamtest {
namespace {

// The lookup result is dereferenced unchecked, so the word must be one that FindColour knows;
// KindOf asks the same of its code.
const game::Colour& ColourOf(std::string_view word) {
    return *game::FindColour(word);
}

const game::PieceKind& KindOf(game::Family family, std::string_view code) {
    return *game::FindKind(family, code);
}

// The yaw is added to the template's own rotation instead of replacing it, so 0 keeps the piece as
// authored.
engine::SceneObject& Place(engine::World& world, const std::string& templateName, glm::vec3 at, float yaw) {
    const engine::SceneObject& prototype = support::ShippedContent::Template(world, templateName);
    return world.Instantiate(prototype, at, Turned(prototype, yaw));
}

} // namespace

// The turn stands on the left of the product, so it is applied after the piece's own rotation: a
// piece already at yaw 90 turned by 90 ends at 180.
glm::quat Turned(const engine::SceneObject& piece, float degrees) {
    return engine::QuatFromEuler({0.0f, degrees, 0.0f}) * piece.Rotation();
}

game::Emitter& PlaceEmitter(engine::World& world, glm::vec3 at, std::string_view travel,
                            std::string_view colour) {
    return *Place(world, game::EmitterTemplateName(ColourOf(colour)), at, game::FindTravel(travel)->yaw)
                .GetComponent<game::Emitter>();
}

game::RelayBlock& PlaceRelayBlock(engine::World& world, std::string_view kind, std::string_view colour,
                                  glm::vec3 at, int turn) {
    const std::string name = game::TemplateName(KindOf(game::Family::Relay, kind), ColourOf(colour));
    return *Place(world, name, at, static_cast<float>(turn)).GetComponent<game::RelayBlock>();
}

// Only the second end takes the turn; the main end keeps its template rotation.
game::Portal& PlacePortalPair(engine::World& world, std::string_view kind, std::string_view colour,
                              glm::vec3 main, std::string_view accepts, glm::vec3 second, int turn) {
    const std::string name = game::TemplateName(KindOf(game::Family::Portal, kind), ColourOf(colour));
    game::Portal& portal = *Place(world, name, main, 0.0f).GetComponent<game::Portal>();
    // The second end comes with the instantiated portal, so it is moved and turned here, not
    // placed separately.
    engine::SceneObject& secondEnd = *portal.secondEnd;
    secondEnd.SetPosition(second);
    secondEnd.SetRotation(Turned(secondEnd, static_cast<float>(turn)));
    portal.entryDirection = std::string(accepts);
    return portal;
}

// Gives the template itself, not a placed copy as PlaceRelayBlock does.
engine::SceneObject& RelayTemplate(engine::World& world, std::string_view kind, std::string_view colour) {
    return support::ShippedContent::Template(
        world, game::TemplateName(KindOf(game::Family::Relay, kind), ColourOf(colour)));
}

engine::SceneObject& PortalTemplate(engine::World& world, std::string_view kind, std::string_view colour) {
    return support::ShippedContent::Template(
        world, game::TemplateName(KindOf(game::Family::Portal, kind), ColourOf(colour)));
}

engine::SceneObject& Obstacle(engine::World& world, glm::vec3 at, std::string_view tag) {
    engine::SceneObject& obstacle = world.CreateObject("Wall");
    obstacle.SetPosition(at);
    obstacle.SetTag(tag);
    obstacle.AddComponent<engine::BoxCollider>().size = glm::vec3(2.0f * kHalf);
    return obstacle;
}

// A missing line, or one whose first two points coincide, counts as not drawn.
bool Drawn(const engine::LineRenderer* line) {
    return line && line->GetPosition(0) != line->GetPosition(1);
}

// Words keep the order of the faces, so an index here and in Outputs means the same face.
std::vector<std::string> Holes(const game::BeamRelay& piece) {
    std::vector<std::string> words;
    for (const game::BeamFace& face : piece.faces)
        words.push_back(face.hole.Text());
    return words;
}

std::vector<std::string> Outputs(const game::BeamRelay& piece) {
    std::vector<std::string> words;
    for (const game::BeamFace& face : piece.faces)
        words.push_back(face.output.Text());
    return words;
}

namespace {
// The first match wins if several faces send the same way. The pointer leads into the piece's own
// faces, and is null when none matches.
const game::BeamFace* FaceSending(const game::BeamRelay& piece, std::string_view travel) {
    for (const game::BeamFace& face : piece.faces)
        if (face.output.Text() == travel) return &face;
    return nullptr;
}
} // namespace

// A direction no face sends gives null, which Drawn takes as not drawn, so the two can be chained.
const engine::LineRenderer* FaceLine(const game::BeamRelay& piece, std::string_view travel) {
    const game::BeamFace* face = FaceSending(piece, travel);
    return face ? face->line.Get() : nullptr;
}

engine::SceneObject* FaceSpark(const game::BeamRelay& piece, std::string_view travel) {
    const game::BeamFace* face = FaceSending(piece, travel);
    return face ? face->spark.Get() : nullptr;
}

} // namespace beamtest
