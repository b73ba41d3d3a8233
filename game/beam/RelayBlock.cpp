#include "game/beam/RelayBlock.h"

#include <algorithm>

#include "game/world/Directions.h"
#include "game/world/PieceCatalogue.h"

namespace game {

void RelayBlock::ReceiveBeam(std::string_view beamColour) {
    if (faces.empty()) return;
    const bool enters = SameColour(beamColour, colour) &&
                        std::any_of(faces.begin(), faces.end(),
                                    [&](const BeamFace& face) { return face.hole == feedDirection; });
    if (enters)
        Enter();
    else
        Refuse();
}

namespace {

// A face's output leaves the way opposite to the beams its hole takes in, so both words follow
// from the renamed hole.
template <class Turn> void RenameFaces(BeamFaces& faces, Turn turn) {
    for (BeamFace& face : faces) {
        const std::string_view hole = turn(face.hole.Text());
        if (hole == face.hole.Text()) continue; // not one of the four words
        face.output = engine::Name(TurnForward(TurnForward(hole)));
        face.hole = engine::Name(hole);
    }
}

} // namespace

void RelayBlock::TurnHolesForward() {
    RenameFaces(faces, TurnForward);
}

void RelayBlock::TurnHolesBack() {
    RenameFaces(faces, TurnBack);
}

} // namespace game
