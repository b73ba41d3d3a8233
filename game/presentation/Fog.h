#pragma once
// The fog: with effects on, its particle systems are shown and their colour changes to a new cold
// or warm tint every 30 s; with effects off they stay as authored and the fog does nothing.
#include <string_view>
#include <vector>

#include "engine/render/ParticleSystem.h"

namespace game {

class Fog : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "Fog";
    static constexpr float kPeriod = 30.0f; // seconds between colour changes
    static constexpr float kStrong = 0.4275f;

    std::vector<engine::Handle<engine::ParticleSystem>> fogs;
    float timer = 0.0f;

    static void Describe(engine::TypeBuilder<Fog>& type) { type.Field("fogs", &Fog::fogs); }

protected:
    void OnCreate() override;
    void OnStep() override;

private:
    void ChangeColour();
};

} // namespace game
