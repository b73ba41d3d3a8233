/*
 * Derives the collider's world centre and half extents from its owner's transform, and registers
 * it with the physics system from early creation until destruction.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {

glm::vec3 BoxCollider::WorldCenter() const {
    return glm::vec3(Owner().LocalToWorld() * glm::vec4(center, 1.0f));
}

glm::vec3 BoxCollider::WorldHalfExtents() const {
    // A mirrored object still gets positive extents: size 2 at scale -3 gives 3.
    return glm::abs(size * Owner().LossyScale()) * 0.5f;
}

void BoxCollider::OnEarlyCreate() {
    if (auto* physics = GetWorld().GetService<PhysicsSystem>()) physics->Register(*this);
}

void BoxCollider::OnDestroyed() {
    if (auto* physics = GetWorld().GetService<PhysicsSystem>()) physics->Unregister(*this);
}

} // namespace engine
