#pragma once
// A box collider on a scene object: an oriented box in the world, given in the object's own frame
// by its centre and size (scaled with the object). A trigger volume reports the colliders that
// enter and leave it; every collider, trigger or not, stops ray casts.
#include <string_view>

#include "engine/core/SceneObject.h"
#include "engine/physics/BoxId.h"

namespace engine {

class BoxCollider final : public Component {
public:
    static constexpr std::string_view kTypeName = "BoxCollider";
    // The layer whose colliders ray casts pass through.
    static constexpr int kIgnoreRaycastLayer = 2;

    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};
    bool isTrigger = false;

    static void Describe(TypeBuilder<BoxCollider>& type) {
        type.Field("center", &BoxCollider::center)
            .Field("size", &BoxCollider::size)
            .Field("isTrigger", &BoxCollider::isTrigger);
    }

    BoxCollider() = default;
    BoxCollider(const BoxCollider& other)
        : Component(other), center(other.center), size(other.size), isTrigger(other.isTrigger) {}

    // The box in world space: its centre, half extents along its own axes, and rotation.
    glm::vec3 WorldCenter() const;
    glm::vec3 WorldHalfExtents() const;

protected:
    void OnEarlyCreate() override;
    void OnDestroyed() override;

private:
    friend class PhysicsSystem;
    BoxId box_;
    std::size_t slot_ = 0; // place in the physics system's list
};

} // namespace engine
