#pragma once
// The start-up scene's one component: at once, it sends the run to the consent scene while the
// consent question has never been answered, and to the main scene otherwise. Both are loaded by
// name, replacing the start-up scene at the end of its first frame.
#include <string_view>

#include "engine/core/SceneObject.h"

namespace game {

class StartupRouter : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "StartupRouter";
    static constexpr std::string_view kConsentScene = "GDPR";

    static void Describe(engine::TypeBuilder<StartupRouter>&) {}

protected:
    void OnCreate() override;
};

} // namespace game
