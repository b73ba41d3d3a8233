#pragma once
// Decoration that follows the effects setting, read once when the scene is created: an ordinary
// object is shown only with effects on; the object named "refresh" (a plain stand-in) keeps its
// look only with effects off and turns fully transparent with them on.
#include <string_view>

#include "engine/core/SceneObject.h"

namespace game {

class EffectsOnly : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "EffectsOnly";
    static constexpr std::string_view kPlainStandIn = "refresh";

    static void Describe(engine::TypeBuilder<EffectsOnly>&) {}

protected:
    void OnCreate() override;
};

} // namespace game
