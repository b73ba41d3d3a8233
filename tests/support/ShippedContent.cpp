#include "tests/support/ShippedContent.h"

#include <stdexcept>

#include "engine/audio/SoundLibrary.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/scene/ContentAssets.h"
#include "engine/scene/EngineTypes.h"
#include "game/GameTypes.h"
#include "game/world/PieceCatalogue.h"

namespace support {
namespace {

// The types and asset kinds that templates name, registered once for the whole test run.
engine::World& Registered(engine::World& world) {
    static engine::SoundLibrary sounds;
    static engine::MaterialLibrary materials;
    static const bool registered = [] {
        engine::RegisterContentAssets(sounds, materials);
        engine::RegisterEngineTypes();
        game::RegisterGameTypes();
        return true;
    }();
    (void)registered;
    return world;
}

} // namespace

std::filesystem::path ContentFolder() {
    return std::filesystem::path(PRISM_SOURCE_DIR) / "content";
}

ShippedContent::ShippedContent(engine::World& world)
    : world_(world), loader_(Registered(world), ContentFolder()) {
    world_.SetService<ShippedContent>(this);
}

ShippedContent::~ShippedContent() {
    world_.SetService<ShippedContent>(nullptr);
}

engine::SceneObject& ShippedContent::Template(engine::World& world, std::string_view name) {
    ShippedContent* content = world.GetService<ShippedContent>();
    if (!content) throw std::logic_error("the board has no shipped content");
    engine::ContentErrors errors;
    engine::SceneObject* loaded = content->loader_.LoadTemplate(game::TemplateFile(name), errors);
    if (!loaded) {
        std::string all;
        for (const std::string& error : errors)
            all += error + "\n";
        throw std::runtime_error(all);
    }
    return *loaded;
}

} // namespace support
