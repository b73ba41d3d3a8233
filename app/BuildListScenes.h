#pragma once
// The build list's numbered scenes as a level controller sees them.
#include "engine/scene/SceneLibrary.h"
#include "game/world/NumberedScenes.h"

namespace app {

class BuildListScenes : public game::NumberedScenes {
public:
    explicit BuildListScenes(engine::SceneLibrary& library) : library_(library) {}
    int Count() const override { return library_.NumberedSceneCount(); }
    void Load(int buildIndex) const override;

private:
    engine::SceneLibrary& library_;
};

} // namespace app
