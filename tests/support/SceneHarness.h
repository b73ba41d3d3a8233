#pragma once
// Drives a world headless in tests: build a scene from code the way a scene load does, step it
// frame by frame with given durations, and look inside.
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"

namespace support {

constexpr float kFrame = 1.0f / 60.0f;

class SceneHarness {
    std::unique_ptr<engine::World> own_; // none when the harness drives a world made elsewhere

public:
    SceneHarness() : own_(std::make_unique<engine::World>()), world(*own_) {}
    // Drives the world of a run, which must outlive the harness.
    explicit SceneHarness(engine::World& run) : world(run) {}

    engine::World& world;

    // Creates the objects that `build` makes with the two-phase creation of a scene load.
    void Build(const std::function<void(engine::World&)>& build);
    void Step(int frames = 1, float duration = kFrame);
    void StepDurations(std::initializer_list<float> durations);
    // Steps until `done` holds or `maxFrames` have run; returns whether it held.
    bool StepUntil(const std::function<bool()>& done, int maxFrames, float duration = kFrame);
};

// A shared record of what happened, in order, for tests that check sequences.
struct EventLog {
    std::vector<std::string> events;
    void Add(std::string event) { events.push_back(std::move(event)); }
    void Clear() { events.clear(); }
};

} // namespace support
