#pragma once
// A portal pair: a beam of its colour travelling the one way its main end accepts lights it, and
// the beam leaves again from the launch points on its second end (the main end's first child).
#include <string>
#include <string_view>
#include <utility>

#include "game/beam/BeamRelay.h"

namespace game {

class Portal final : public BeamRelay {
public:
    static constexpr std::string_view kTypeName = "Portal";

    engine::Handle<engine::SceneObject> secondEnd;
    std::string entryDirection; // the only travel direction that enters the main end
    engine::Handle<engine::BoxCollider> secondCollider;
    engine::Handle<engine::MeshRenderer> secondRenderer;

    static void Describe(engine::TypeBuilder<Portal>& type) {
        DescribeAuthored(type);
        type.Field("secondEnd", &Portal::secondEnd).Field("entryDirection", &Portal::entryDirection);
    }

    // Unlike a relay block, a lit portal takes no beam until its lighting has run out.
    void ReceiveBeam(std::string_view beamColour) override;
    // Both ends are the pair: the main end takes the beam in, the second end sends it on.
    RulePiece Rule(PieceRole role) const override;
    void Turn(PieceRole role, bool back) override;
    // Turning the main end renames the direction it accepts; turning the second end renames the
    // exits' directions (their hole words are only counted).
    void TurnMainEndForward();
    void TurnMainEndBack();
    void TurnSecondEndForward();
    void TurnSecondEndBack();
    // Called by a colour-change button once it has set `replacement`: the pair dissolves into it,
    // whose main end then accepts beams travelling `side`.
    void DissolveIntoReplacement(std::string side) { StartSwap(std::move(side)); }

protected:
    void OnEarlyCreate() override;
    glm::vec3 ReferencePosition() const override;
    bool Sends(std::size_t) const override { return true; }
    const engine::SceneObject* OwnMainEnd() const override { return &Owner(); }
    void SetColliders(bool enabled) override;
    void SetDissolve(float amount) override;
    void TakeMaterials() override;
    // The replacement's second end stands where this one stands, however far it was moved.
    void PlaceReplacement(BeamRelay& successor, const std::string& side) override;
};

} // namespace game
