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
    // A quarter turn renames every hole and output direction together, by the old hole name:
    // forward for one turning direction of the rotate button, back for the other.
    void TurnHolesForward();
    void TurnHolesBack();
    // Called by a colour-change button once it has set `replacement`: the block dissolves into it.
    void DissolveIntoReplacement() { StartSwap(""); }

protected:
    glm::vec3 ReferencePosition() const override { return Owner().Position(); }
    // Every hole sends except the one the beam came in by.
    bool Sends(std::size_t face) const override { return faces[face].hole != feedDirection; }
};

} // namespace game
