/*
 * Passes a component's enabling and routine calls on to its world and the world's scheduler; the
 * component keeps its own flag and the head of its routine list.
 */
#include "engine/core/Component.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace engine {

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    owner_->GetWorld().OnEnabledChanged(*this);
}

bool Component::ActiveAndEnabled() const {
    return enabled_ && owner_->ActiveInHierarchy();
}

void Component::StartRoutine(std::string_view name, Routine routine) {
    StartRoutine(Name(name), std::move(routine));
}

void Component::StopRoutine(std::string_view name) {
    StopRoutine(Name(name));
}

void Component::StartRoutine(Name name, Routine routine) {
    // Returning here destroys `routine` unstarted: its frame is still held at the initial suspend,
    // so none of its body has run.
    if (!owner_->ActiveInHierarchy()) return;
    GetWorld().Routines().Start(routines_, name, std::move(routine));
}

void Component::StopRoutine(Name name) {
    GetWorld().Routines().Stop(routines_, name);
}

std::size_t Component::PendingRoutines(std::string_view name) const {
    return owner_->GetWorld().Routines().PendingCount(routines_, Name(name));
}

} // namespace engine
