#pragma once
// Linear tweens of scene objects, advanced once per frame with the frame's duration. Each tween
// takes its start value when it is made; a duration of 0 sets the end value at once. Tweens of
// one object that drive the same value all apply, in the order in which they were made.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Handle.h"

namespace engine {

class SceneObject;

class TweenSystem {
public:
    void MoveX(SceneObject& object, float x, float duration) { AddAxis(object, Kind::WorldX, x, duration); }
    void MoveY(SceneObject& object, float y, float duration) { AddAxis(object, Kind::WorldY, y, duration); }
    void MoveZ(SceneObject& object, float z, float duration) { AddAxis(object, Kind::WorldZ, z, duration); }
    void MoveLocalX(SceneObject& object, float x, float duration) {
        AddAxis(object, Kind::LocalX, x, duration);
    }
    void MoveLocal(SceneObject& object, glm::vec3 position, float duration);
    // Turns to local Euler angles in degrees, each angle the short way round.
    void RotateLocal(SceneObject& object, glm::vec3 eulerDegrees, float duration);
    // Turns about a local axis by `degrees` over `duration`, then starts again from the rotation
    // it began with, for ever (a clamped endless loop).
    void RotateAroundLocalLoop(SceneObject& object, glm::vec3 axis, float degrees, float duration);
    void Scale(SceneObject& object, glm::vec3 scale, float duration);
    // Paused tweens keep their place but no longer advance.
    void PauseAll(const SceneObject& object);

    void Advance(float seconds);
    std::size_t ActiveCount(const SceneObject& object) const;

private:
    enum class Kind : std::uint8_t {
        WorldX,
        WorldY,
        WorldZ,
        LocalX,
        LocalPosition,
        LocalEuler,
        AroundLocal,
        LocalScale
    };
    struct Tween {
        Handle<SceneObject> target;
        Kind kind;
        bool paused = false;
        glm::vec3 from{0.0f};
        glm::vec3 to{0.0f};
        glm::quat base{1.0f, 0.0f, 0.0f, 0.0f};
        float duration = 0.0f;
        float elapsed = 0.0f;
    };

    void AddAxis(SceneObject& object, Kind kind, float value, float duration);
    void Add(const Tween& tween);
    static void Apply(SceneObject& object, const Tween& tween, float fraction);

    std::vector<Tween> tweens_;
};

} // namespace engine
