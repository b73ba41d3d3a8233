#pragma once
// The title's colour drifts towards a target picked from its list, a new target about every 3 s.
// The drift is a fixed share per frame, so it runs faster at higher frame rates.
#include <string_view>
#include <vector>

#include "engine/ui/Text.h"

namespace game {

class TitleColours : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "TitleColours";
    static constexpr float kHold = 3.0f;    // seconds per target
    static constexpr float kDrift = 0.003f; // share of the way moved per frame

    std::vector<glm::vec4> colors; // at least one
    glm::vec4 target{1.0f};
    float timer = kHold;
    engine::Handle<engine::Text> title;

    static void Describe(engine::TypeBuilder<TitleColours>& type) {
        type.Field("colors", &TitleColours::colors);
    }

protected:
    void OnCreate() override;
    void OnStep() override;

private:
    glm::vec4 Pick();
};

} // namespace game
