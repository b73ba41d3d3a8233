#pragma once
// The entrance of an authored object of a level: it flies into its place along one random world
// axis or grows from nothing, and a floor cell also spins into its orientation. Meanwhile its
// collider is off and, on an emitter, the beam is silent; both come back after the ready delay,
// so nothing reacts to objects that are still moving.
#include <string_view>

#include <glm/vec3.hpp>

#include "engine/core/SceneObject.h"

namespace game {

class LevelEntrance : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "LevelEntrance";

    static void Describe(engine::TypeBuilder<LevelEntrance>&) {}

protected:
    void OnEarlyCreate() override;
    void OnCreate() override;

private:
    engine::Routine SwitchEmitterOnAfterReadyDelay();

    glm::vec3 startPosition{0.0f}; // world position as authored
    glm::vec3 startScale{1.0f};    // local scale as authored
    glm::vec3 startAngles{0.0f};   // local Euler angles as authored
};

} // namespace game
