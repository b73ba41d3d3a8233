#pragma once
// The moment a board is solved: every beam shown on it brightens and widens once, swelling and
// fading over kDuration, before the finish control appears. The beams are the flowing lines of
// the emitters, relay blocks and portals; each gets back the width and colour it had.
//
// Reserve at the level's creation makes room for every beam line the scene holds (the pool's
// instances too), so that the pulse itself allocates nothing while the level runs.
#include <cstddef>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/Handle.h"
#include "engine/render/LineRenderer.h"

namespace engine {
class World;
}

namespace game {

class BeamPulse {
public:
    static constexpr float kDuration = 0.4f;  // seconds, swelling then fading
    static constexpr float kWiden = 1.6f;     // extra width at the peak, in widths
    static constexpr float kBrighten = 0.65f; // share of white mixed in at the peak
    static constexpr float kIntensify = 0.8f; // extra brightness at the peak

    void Reserve(const engine::World& world);
    // Takes the beam lines shown now; restarts a pulse already running.
    void Start(const engine::World& world);
    // The look `elapsed` seconds into the pulse.
    void Show(float elapsed);
    // Ends a running pulse, giving every line back its look.
    void Stop();
    bool Running() const { return running_; }
    // 0 before and after, 1 at the peak.
    static float Strength(float elapsed);

private:
    struct Pulsed {
        engine::Handle<engine::LineRenderer> line;
        float width;
        glm::vec4 colour;
    };
    void Apply(float strength);

    std::vector<Pulsed> lines_;
    bool running_ = false;
};

} // namespace game
