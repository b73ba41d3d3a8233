/*
 * Publishes a content loader as a service of its world, so the static lookup needs only the world.
 * An instance must exist before the first lookup, and its destructor withdraws the service.
 */
#include "tests/support/ShippedContent.h"

#include <stdexcept>

#include "game/world/PieceCatalogue.h"
#include "tests/support/GameContext.h"

namespace support {

ShippedContent::ShippedContent(engine::World& world)
    : world_(world), loader_(world, GameContext::Shared(), kShippedContent) {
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
        // Joins the faults, one to a line, so a single exception reports them all.
        std::string all;
        for (const std::string& error : errors)
            all += error + "\n";
        throw std::runtime_error(all);
    }
    return *loaded;
}

} // namespace support
