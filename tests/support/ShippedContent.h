#pragma once
// The game's own content in tests: boards are built from the shipped templates, read by the
// engine's content loader in the shipped game's context as a level's are, so that a fault in a
// template shows in the tests of the piece it makes.
#include <string_view>

#include "engine/core/World.h"
#include "engine/scene/ContentLoader.h"

namespace support {

// A content loader over the shipped content folder, serving its world's templates: the world
// finds it as a service while it lives.
class ShippedContent {
public:
    explicit ShippedContent(engine::World& world);
    ~ShippedContent();

    // The template "templates/<name>.json", read once per world; a template that cannot be read
    // throws, naming its faults.
    static engine::SceneObject& Template(engine::World& world, std::string_view name);

private:
    engine::World& world_;
    engine::ContentLoader loader_;
};

} // namespace support
