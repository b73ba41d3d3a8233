#include "tests/support/BeamFixtures.h"

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/world/Directions.h"
#include "game/world/PieceCatalogue.h"
#include "game/world/Tags.h"

namespace beamtest {
namespace {

glm::vec3 Axis(std::string_view travel) {
    return *game::TravelAxis(travel);
}

// Turned about y so that its forward axis points along `travel`.
glm::quat Facing(std::string_view travel) {
    const glm::vec3 axis = Axis(travel);
    return glm::angleAxis(std::atan2(axis.x, axis.z), glm::vec3(0.0f, 1.0f, 0.0f));
}

char Letter(std::string_view colour) {
    return game::FindColour(colour)->letter;
}

engine::MaterialRef BeamMaterial() {
    static engine::MaterialRef shared = std::make_shared<engine::Material>("Beam");
    return shared;
}

engine::MaterialRef DissolveMaterial() {
    auto material = std::make_shared<engine::Material>("Dissolve");
    material->SetColor("_EdgeEmission", glm::vec4(0.2f));
    material->SetColor("_DissolveColor", glm::vec4(0.2f));
    material->SetFloat("_DisintegrateAmount", 0.0f);
    return material;
}

void Body(engine::SceneObject& object) {
    object.AddComponent<engine::BoxCollider>().size = glm::vec3(2.0f * kHalf);
    object.AddComponent<engine::MeshRenderer>().sharedMaterial = DissolveMaterial();
}

engine::SceneObject& Sparks(engine::World& world, engine::SceneObject& parent, std::string_view colour,
                            bool shown) {
    engine::SceneObject& sparks = world.CreateObject("Sparks", &parent);
    sparks.AddComponent<engine::ParticleSystem>().startColor = game::FindColour(colour)->rgba;
    sparks.SetActive(shown);
    return sparks;
}

// A launch point on the face of `body` that sends along `travel`, with its beam line.
engine::SceneObject& LaunchPoint(engine::World& world, engine::SceneObject& body, std::string_view travel,
                                 std::string_view colour, bool withLine) {
    engine::SceneObject& launch = world.CreateObject("Launch", &body);
    launch.SetPosition(body.Position() + kHalf * Axis(travel));
    launch.SetRotation(Facing(travel));
    if (withLine) {
        auto& line = launch.AddComponent<engine::LineRenderer>();
        line.color = game::FindColour(colour)->rgba;
        line.sharedMaterial = BeamMaterial();
    }
    return launch;
}

std::vector<std::string_view> KindFaces(std::string_view kind) {
    using namespace game::direction;
    if (kind == "2") return {Up, Down};
    if (kind == "3") return {Up, Down, Left};
    return {Up, Down, Left, Right};
}

} // namespace

game::Emitter& PlaceEmitter(engine::World& world, glm::vec3 at, std::string_view travel,
                            std::string_view colour) {
    engine::SceneObject& emitter = world.CreateObject(std::string("Start_") + Letter(colour));
    emitter.SetPosition(at);
    emitter.AddComponent<engine::BoxCollider>().size = glm::vec3(2.0f * kHalf);
    auto& line = emitter.AddComponent<engine::LineRenderer>();
    line.color = game::FindColour(colour)->rgba;
    line.sharedMaterial = BeamMaterial();
    emitter.AddComponent<game::BeamFlow>();
    auto& laser = emitter.AddComponent<game::Emitter>();
    laser.colour = colour;
    laser.launchPoint = LaunchPoint(world, emitter, travel, colour, false);
    laser.sparks = Sparks(world, emitter, colour, true);
    world.CreateObject("Crystal", &emitter);
    return laser;
}

namespace {

game::RelayBlock& BuildRelayBlock(engine::World& world, engine::SceneObject& block, std::string_view kind,
                                  std::string_view colour, const std::vector<std::string_view>& faces) {
    block.SetTag(game::tag::Reset);
    Body(block);
    auto& relay = block.AddComponent<game::RelayBlock>();
    relay.colour = colour;
    for (std::string_view travel : faces.empty() ? KindFaces(kind) : faces) {
        relay.launchPoints.emplace_back(LaunchPoint(world, block, travel, colour, true));
        relay.sparks.emplace_back(Sparks(world, block, colour, false));
    }
    return relay;
}

std::string RelayName(std::string_view kind, std::string_view colour) {
    return std::string("Block_") + std::string(kind) + "_" + Letter(colour);
}

game::Portal& BuildPortalPair(engine::World& world, engine::SceneObject& mainEnd, std::string_view colour,
                              std::string_view accepts, glm::vec3 second,
                              std::initializer_list<std::string_view> exits) {
    mainEnd.SetTag(game::tag::ResetPortal);
    Body(mainEnd);
    engine::SceneObject& secondEnd = world.CreateObject(mainEnd.GetName() + "_out", &mainEnd);
    secondEnd.SetPosition(second);
    secondEnd.SetTag(game::tag::OutputPortal);
    Body(secondEnd);
    auto& portal = mainEnd.AddComponent<game::Portal>();
    portal.colour = colour;
    portal.secondEnd = secondEnd;
    portal.entryDirection = accepts;
    for (std::string_view travel : exits) {
        portal.launchPoints.emplace_back(LaunchPoint(world, secondEnd, travel, colour, true));
        portal.sparks.emplace_back(Sparks(world, secondEnd, colour, false));
    }
    return portal;
}

std::string PortalName(std::string_view colour) {
    return std::string("Portal_1_") + Letter(colour);
}

} // namespace

game::RelayBlock& PlaceRelayBlock(engine::World& world, std::string_view kind, std::string_view colour,
                                  glm::vec3 at, std::initializer_list<std::string_view> faces) {
    engine::SceneObject& block = world.CreateObject(RelayName(kind, colour));
    block.SetPosition(at);
    return BuildRelayBlock(world, block, kind, colour, faces);
}

engine::SceneObject& RelayTemplate(engine::World& world, std::string_view kind, std::string_view colour) {
    engine::SceneObject& block = world.CreateTemplate(RelayName(kind, colour));
    BuildRelayBlock(world, block, kind, colour, {});
    return block;
}

game::Portal& PlacePortalPair(engine::World& world, std::string_view colour, glm::vec3 main,
                              std::string_view accepts, glm::vec3 second,
                              std::initializer_list<std::string_view> exits) {
    engine::SceneObject& mainEnd = world.CreateObject(PortalName(colour));
    mainEnd.SetPosition(main);
    return BuildPortalPair(world, mainEnd, colour, accepts, second, exits);
}

engine::SceneObject& PortalTemplate(engine::World& world, std::string_view colour, std::string_view accepts,
                                    std::initializer_list<std::string_view> exits) {
    engine::SceneObject& mainEnd = world.CreateTemplate(PortalName(colour));
    BuildPortalPair(world, mainEnd, colour, accepts, glm::vec3(3.0f, 0.0f, 0.0f), exits);
    return mainEnd;
}

engine::SceneObject& Obstacle(engine::World& world, glm::vec3 at, std::string_view tag) {
    engine::SceneObject& obstacle = world.CreateObject("Wall");
    obstacle.SetPosition(at);
    obstacle.SetTag(tag);
    obstacle.AddComponent<engine::BoxCollider>().size = glm::vec3(2.0f * kHalf);
    return obstacle;
}

bool Drawn(const engine::LineRenderer* line) {
    return line && line->GetPosition(0) != line->GetPosition(1);
}

namespace {
std::size_t FaceIndex(const game::BeamRelay& piece, std::string_view travel) {
    for (std::size_t i = 0; i < piece.outputDirections.size(); ++i)
        if (piece.outputDirections[i] == travel) return i;
    return piece.outputDirections.size();
}
} // namespace

const engine::LineRenderer* FaceLine(const game::BeamRelay& piece, std::string_view travel) {
    const std::size_t i = FaceIndex(piece, travel);
    return i < piece.beamLines.size() ? piece.beamLines[i].Get() : nullptr;
}

engine::SceneObject* FaceSpark(const game::BeamRelay& piece, std::string_view travel) {
    const std::size_t i = FaceIndex(piece, travel);
    return i < piece.sparks.size() ? piece.sparks[i].Get() : nullptr;
}

} // namespace beamtest
