#include "tests/support/BeamLevel.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "game/world/Colours.h"
#include "game/world/Tags.h"

namespace beamtest {

game::LevelController& PlaceLevelController(engine::World& world, LevelBoard& board,
                                            std::initializer_list<const engine::SceneObject*> templates) {
    engine::SceneObject& camera = world.CreateObject("Main Camera");
    camera.SetTag("MainCamera");
    auto& controller = camera.AddComponent<game::LevelController>();
    auto& bank = camera.AddComponent<game::SoundBank>();
    bank.targetLit = {&board.endSound};
    for (const engine::AudioClip& clip : board.changeColour)
        bank.recolour.push_back({&clip});

    engine::SceneObject& sound = world.CreateTemplate("Sound");
    sound.AddComponent<engine::AudioSource>();
    bank.soundObject = sound;
    auto& pool = world.CreateObject("Pool").AddComponent<game::ObjectPool>();
    game::ObjectCache sounds;
    sounds.templateObject = sound;
    sounds.cacheSize = 8;
    pool.caches.push_back(sounds);
    for (const engine::SceneObject* piece : templates) {
        game::ObjectCache pieces;
        pieces.templateObject = *piece;
        pieces.cacheSize = 2;
        pool.caches.push_back(pieces);
    }
    for (const char* name : {"Next", "End"})
        world.CreateObject(name);
    return controller;
}

game::Target& PlaceTarget(engine::World& world, glm::vec3 at, std::string_view colour) {
    // Find sees shown objects only, and nothing is shown until the scene has loaded.
    engine::SceneObject* group = nullptr;
    world.ForEachObject([&](engine::SceneObject& object) {
        if (!group && object.GetName() == "EndComp") group = &object;
    });
    if (!group) group = &world.CreateObject("EndComp");
    engine::SceneObject& target =
        world.CreateObject(std::string("End_") + game::FindColour(colour)->letter, group);
    target.SetPosition(at);
    target.SetTag(game::tag::End);
    target.AddComponent<engine::BoxCollider>().size = glm::vec3(2.0f * kHalf);
    world.CreateObject("Indicator", &target).AddComponent<engine::SpriteRenderer>();
    auto& component = target.AddComponent<game::Target>();
    component.hole_color = colour;
    return component;
}

} // namespace beamtest
