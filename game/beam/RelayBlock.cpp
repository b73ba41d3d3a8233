#include "game/beam/RelayBlock.h"

#include <algorithm>

#include "game/world/Directions.h"

namespace game {

void RelayBlock::ReceiveBeam(std::string_view beamColour) {
    if (holes.empty()) return;
    const bool enters =
        beamColour == colour && std::find(holes.begin(), holes.end(), feedDirection) != holes.end();
    if (enters)
        Enter();
    else
        Refuse();
}

namespace {

// A face's output leaves the way opposite to the beams its hole takes in, so both words follow
// from the renamed hole.
template <class Turn>
void RenameFaces(std::vector<std::string>& holes, std::vector<std::string>& outputs, std::size_t count,
                 Turn turn) {
    for (std::size_t i = 0; i < count && i < holes.size() && i < outputs.size(); ++i) {
        const std::string_view hole = turn(holes[i]);
        if (hole == holes[i]) continue; // not one of the four words
        outputs[i] = TurnForward(TurnForward(hole));
        holes[i] = hole;
    }
}

} // namespace

void RelayBlock::ResetSideName() {
    RenameFaces(holes, outputDirections, launchPoints.size(), TurnForward);
}

void RelayBlock::ResetSideNameBack() {
    RenameFaces(holes, outputDirections, launchPoints.size(), TurnBack);
}

} // namespace game
