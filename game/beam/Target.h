#pragma once
// A target: a beam of its colour lights it. While the beam keeps coming its indicator shows
// white and spins, the end sound plays once, and each lighting asks the level controller whether
// the board is solved. Once the beam stops it turns grey and is armed for the next lighting.
// Each lighting bursts: the ring swells to kBurstScale and back within kBurstSeconds.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/render/SpriteRenderer.h"
#include "game/beam/BeamReceiver.h"

namespace game {

class LevelEvents;

class Target final : public BeamReceiver {
public:
    static constexpr std::string_view kTypeName = "Target";
    static constexpr float kBurstScale = 1.45f;
    static constexpr float kBurstSeconds = 0.35f;

    // The flags every frame's step reads come first, on the engine's first cache line.
    bool lit = false;  // from a lighting until one frame later
    bool armed = true; // the next lighting plays the end sound and starts a fresh spin
    std::string colour;
    engine::Handle<engine::SpriteRenderer> indicator; // on the first child
    engine::Handle<LevelEvents> level;

    static void Describe(engine::TypeBuilder<Target>& type) { type.Field("colour", &Target::colour); }

    void ReceiveBeam(std::string_view beamColour);
    std::string_view ColourWord() const override { return colour; }
    RulePiece Rule(PieceRole) const override { return {PieceRole::Target, ColourIndex(colour)}; }
    // The sender's sparks go out and the target lights.
    void TakeBeam(const OutgoingBeam& beam, glm::vec3 point, Handing handing, PieceRole role) override;

protected:
    void OnCreate() override;
    void OnStep() override;

private:
    engine::Routine LightUp();
    // Paints an indicator and tells the level, which keeps count of the white ones.
    void Paint(engine::SpriteRenderer& indicator, glm::vec4 paint);
    engine::Routine PlaySound();
    engine::Routine Burst(engine::Handle<engine::SceneObject> ring);

    glm::vec3 ringScale{1.0f};        // the ring's own, that a burst returns to
    std::uint32_t indicatorPlace = 0; // the level's memo of where it keeps the indicator
};

} // namespace game
