#pragma once
// Feeds the pointer from its source at the start of every frame and lets the UI claim presses
// that land on its controls.
#include <functional>

#include "engine/core/FrameSystem.h"
#include "engine/input/Pointer.h"

namespace engine {

class InputSystem : public FrameSystem {
public:
    explicit InputSystem(World& world);
    ~InputSystem() override;

    void SetSource(PointerSource* source) { source_ = source; }
    const Pointer& GetPointer() const { return pointer_; }
    // Called in the input phase after polling: returns whether a control took the press.
    void SetPressClaim(std::function<bool(const Pointer&)> claim) { claim_ = std::move(claim); }

    void InputPhase(World& world) override;

private:
    World& world_;
    PointerSource* source_ = nullptr;
    Pointer pointer_;
    std::function<bool(const Pointer&)> claim_;
};

} // namespace engine
