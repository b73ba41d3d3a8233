/*
 * Assembles what a level needs around a board: a camera with the controller and sound bank, a pool
 * of piece templates, two named panels, and targets gathered under one group. The sound bank
 * points at clips held by the board, so the board has to outlive its use.
 */
#include "tests/support/BeamLevel.h"

#include "engine/core/World.h"
#include "game/world/PieceCatalogue.h"

namespace beamtest {
namespace {

// The spare instances the level loader gives every template a level can need.
constexpr int kSpareInstances = 2;

} // namespace

game::LevelController& PlaceLevelController(engine::World& world, LevelBoard& board,
                                            const std::vector<const engine::SceneObject*>& templates) {
    engine::SceneObject& camera = world.CreateObject("Main Camera");
    camera.SetTag("MainCamera");
    auto& controller = camera.AddComponent<game::LevelController>();
    auto& bank = camera.AddComponent<game::SoundBank>();
    bank.targetLit = {&board.endSound};
    // Iterates by reference because the bank keeps each element's address; resizing
    // board.changeColour afterwards would leave those pointers dangling.
    for (const engine::AudioClip& clip : board.changeColour)
        bank.recolour.push_back({&clip});

    bank.soundObject = support::ShippedContent::Template(world, "SoundObject");
    auto& pool = world.CreateObject("Pool").AddComponent<game::ObjectPool>();
    // Three templates give three caches of two instances each; the default empty list gives a pool
    // without caches.
    for (const engine::SceneObject* piece : templates) {
        game::ObjectCache pieces;
        pieces.templateObject = *piece;
        pieces.cacheSize = kSpareInstances;
        pool.caches.push_back(pieces);
    }
    for (const char* name : {"Next", "End"})
        world.CreateObject(name);
    return controller;
}

game::Target& PlaceTarget(engine::World& world, glm::vec3 at, std::string_view colour) {
    // Find sees shown objects only, and nothing is shown until the scene has loaded.
    engine::SceneObject* group = nullptr;
    // The first match is kept, so a second target joins the group made for the first.
    world.ForEachObject([&](engine::SceneObject& object) {
        if (!group && object.GetName() == "EndComp") group = &object;
    });
    if (!group) group = &world.CreateObject("EndComp");
    // The colour has to be one FindColour knows, since its result is dereferenced directly.
    const engine::SceneObject& prototype =
        support::ShippedContent::Template(world, game::TargetTemplateName(*game::FindColour(colour)));
    engine::SceneObject& target = world.Instantiate(prototype, group);
    target.SetPosition(at);
    return *target.GetComponent<game::Target>();
}

} // namespace beamtest
