#pragma once
// An engine system that takes part in the frame loop at its fixed places: input first, physics
// after the pending creations, rendering last. Systems are owned outside the world.
namespace engine {

class World;

class FrameSystem {
public:
    virtual ~FrameSystem() = default;
    virtual void InputPhase(World&) {}
    virtual void PhysicsPhase(World&) {}
    virtual void RenderPhase(World&) {}
};

} // namespace engine
