#pragma once
// The numbered scenes of the build as a level needs them: how many there are (index 0 is the main
// scene, the levels follow) and what loading one of them builds. The app sets one as a world
// service from its build list; without it a level loads nothing.
#include "engine/core/World.h"

namespace game {

class NumberedScenes {
public:
    virtual ~NumberedScenes() = default;
    virtual int Count() const = 0;
    virtual engine::SceneRequest Scene(int buildIndex) const = 0;
};

} // namespace game
