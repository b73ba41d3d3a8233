/*
 * Start records the width and colour of each beam in view, Show derives a look from that record,
 * and Stop writes the recorded values back and forgets them. The look never builds on a line's
 * current values, so repeated calls to Show do not add up.
 */
#include "game/presentation/BeamPulse.h"

#include <cmath>
#include <string_view>

#include <glm/common.hpp>
#include <glm/gtc/constants.hpp>

#include "engine/core/World.h"

namespace game {

namespace {

// A beam is a line that flows; the faint link between a portal's ends is not one. The flow is
// known by its type name, since the beam pieces' folder builds on this one.
constexpr std::string_view kBeamFlowTypeName = "BeamFlow";

engine::LineRenderer* BeamLine(engine::SceneObject& object) {
    for (std::size_t i = 0; i < object.ComponentCount(); ++i)
        if (object.ComponentAt(i).Type().name == kBeamFlowTypeName)
            return object.GetComponent<engine::LineRenderer>();
    return nullptr;
}

// A line whose two ends coincide has no length to light up.
bool Shown(const engine::LineRenderer& line) {
    return line.Enabled() && line.Owner().ActiveInHierarchy() && line.GetPosition(0) != line.GetPosition(1);
}

} // namespace

void BeamPulse::Reserve(const engine::World& world) {
    std::size_t count = 0;
    // Counts hidden beams too, since they may be in view by the time Start runs.
    world.ForEachObject([&](engine::SceneObject& object) { count += BeamLine(object) ? 1 : 0; });
    lines_.reserve(count);
}

void BeamPulse::Start(const engine::World& world) {
    // Restores the lines first; otherwise a restart would record the widened look as the original.
    Stop();
    world.ForEachObject([&](engine::SceneObject& object) {
        engine::LineRenderer* line = BeamLine(object);
        if (line && Shown(*line)) lines_.push_back({*line, line->width, line->color});
    });
    running_ = true;
}

float BeamPulse::Strength(float elapsed) {
    if (elapsed <= 0.0f || elapsed >= kDuration) return 0.0f;
    // Half a sine wave: 0.2 s into 0.4 s the angle is pi/2 and the strength 1.
    return std::sin(glm::pi<float>() * elapsed / kDuration);
}

void BeamPulse::Apply(float strength) {
    for (const Pulsed& pulsed : lines_) {
        engine::LineRenderer* line = pulsed.line.Get();
        if (!line) continue;
        // At strength 1 the line is 2.6 times its recorded width; at 0 it is exactly the recorded
        // one.
        line->width = pulsed.width * (1.0f + kWiden * strength);
        const glm::vec3 lit = glm::mix(glm::vec3(pulsed.colour), glm::vec3(1.0f), kBrighten * strength);
        line->color = glm::vec4(lit * (1.0f + kIntensify * strength), pulsed.colour.a);
    }
}

void BeamPulse::Show(float elapsed) {
    if (running_) Apply(Strength(elapsed));
}

void BeamPulse::Stop() {
    if (running_) Apply(0.0f);
    lines_.clear();
    running_ = false;
}

} // namespace game
