#pragma once
// Mirrors the scene's box colliders into a PhysicsSpace, answers ray casts against them and
// raises trigger enter and leave events in the physics phase of the frame.
#include <cmath>
#include <optional>
#include <vector>

#include "engine/core/FrameSystem.h"
#include "engine/core/Handle.h"
#include "engine/physics/PhysicsSpace.h"

namespace engine {

class BoxCollider;
class Camera;
class SceneObject;
struct Screen;

struct RaycastHit {
    BoxCollider* collider = nullptr; // valid for the rest of the frame
    SceneObject* object = nullptr;
    glm::vec3 point{0.0f};
};

class PhysicsSystem : public FrameSystem {
public:
    explicit PhysicsSystem(World& world);
    ~PhysicsSystem() override;

    // The first collider along the ray, skipping the ignore-ray-casts layer. Poses changed earlier
    // in the same frame are taken into account.
    std::optional<RaycastHit> Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance = INFINITY);
    std::optional<RaycastHit> Raycast(const Camera& camera, glm::vec2 screenPoint, const Screen& screen,
                                      float maxDistance = INFINITY);

    void PhysicsPhase(World& world) override;

    void Register(BoxCollider& collider);
    void Unregister(BoxCollider& collider);

private:
    void Sync();
    void SyncCollider(BoxCollider& collider);
    void SyncBelow(SceneObject& object);
    void Dispatch(const TriggerEvent& event, bool enter);

    World& world_;
    PhysicsSpace space_;
    std::vector<Handle<BoxCollider>> colliders_;
    // By box index: the collider and its object, which a hit hands out without resolving a handle
    // or visiting the collider. A collider takes itself out before it is freed.
    struct Owned {
        BoxCollider* collider = nullptr;
        SceneObject* object = nullptr;
    };
    std::vector<Owned> byBox_;
    std::uint64_t syncedEpoch_ = ~0ull;
};

} // namespace engine
