/*
 * Feeds one byte string to the scene, template and build list readers in turn, then uses whatever
 * was built. The scene and the template go into the same world, so the probes collected afterwards
 * may come from either.
 */
#include "tests/engine/scene/ContentFuzzEntry.h"

#include <string_view>

#include "engine/core/World.h"
#include "engine/scene/BuildList.h"
#include "engine/scene/ContentLoader.h"
#include "tests/engine/scene/SceneTestTypes.h"

namespace scenetest {

FuzzOutcome FuzzContent(const std::uint8_t* data, std::size_t size) {
    // Static, so the path is built once and not again for each input.
    static const std::filesystem::path root = PRISM_SOURCE_DIR "/tests/fuzz/content";
    TestContext context;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    bool accepted = false;
    engine::World world;
    engine::ContentLoader loader(world, context, root);

    engine::PreparedContent scene = loader.PrepareSceneText("fuzz.json", text);
    if (scene.Ok()) {
        // The scene is built between BeginLoad and EndLoad, and only after preparation has found
        // no errors.
        world.BeginLoad();
        scene.build(world);
        world.EndLoad();
        accepted = true;
    }
    engine::PreparedContent templ = loader.PrepareTemplateText("fuzz.json", text);
    if (templ.Ok()) {
        templ.build(world);
        accepted = true;
    }
    engine::ContentErrors errors;
    if (engine::BuildList::Parse(engine::ContentRoot(root), "fuzz.json", text, errors)) accepted = true;

    // Probes are gathered before any is used, so instantiating does not change the world during
    // the walk. Handles are kept because a call may end a probe's life, and each is tested before
    // use.
    std::vector<engine::Handle<Probe>> probes;
    world.ForEachObject([&](engine::SceneObject& object) {
        for (std::size_t i = 0; i < object.ComponentCount(); ++i)
            if (auto* probe = dynamic_cast<Probe*>(&object.ComponentAt(i))) probes.emplace_back(probe);
    });
    for (const auto& probe : probes) {
        if (!probe) continue;
        if (probe->target && probe->target->IsTemplate()) world.Instantiate(*probe->target);
        probe->onClick.Invoke();
        for (const auto& click : probe->clicks)
            click.Invoke();
    }
    world.Step(1.0f / 60.0f);
    world.Step(1.0f / 60.0f);
    return accepted ? FuzzOutcome::Accepted : FuzzOutcome::Refused;
}

} // namespace scenetest
