#pragma once
// A relay block: a beam of its colour that enters through one of its holes lights it, and it
// sends beams of its colour out of every other hole.
#include <string_view>

#include "game/beam/BeamRelay.h"

namespace game {

class RelayBlock final : public BeamRelay {
public:
    static constexpr std::string_view kTypeName = "RelayBlock";
    static void Describe(engine::TypeBuilder<RelayBlock>& type) { DescribeAuthored(type); }

    void ReceiveBeam(std::string_view beamColour) override;
    RulePiece Rule(PieceRole) const override { return {PieceRole::Relay, ColourIndex(colour), Holes(), 0}; }
    void Turn(PieceRole, bool back) override { back ? TurnHolesBack() : TurnHolesForward(); }
    // A quarter turn renames every hole and output direction together, by the old hole name:
    // forward for one turning direction of the rotate button, back for the other.
    void TurnHolesForward();
    void TurnHolesBack();
    // Called by a colour-change button once it has set `replacement`: the block dissolves into it.
    void DissolveIntoReplacement() { StartSwap(""); }

protected:
    glm::vec3 ReferencePosition() const override { return Owner().Position(); }
    // The holes the rule table sends the feeding beam on through.
    bool Sends(std::size_t face) const override;

private:
    Ways sent_ = 0; // by the lighting that runs now
};

} // namespace game
