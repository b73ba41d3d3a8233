#include "game/beam/RelayBlock.h"

#include "game/world/Directions.h"
#include "game/world/PieceCatalogue.h"

namespace game {

void RelayBlock::ReceiveBeam(std::string_view beamColour) {
    if (faces.empty()) return;
    const BeamPassing passing =
        Pass(Rule(PieceRole::Relay), ColourIndex(beamColour), TravelOf(feedDirection));
    if (passing.accepted) {
        sent_ = passing.sent;
        Enter();
    } else {
        Refuse();
    }
}

bool RelayBlock::Sends(std::size_t face) const {
    const int travel = TravelOf(faces[face].output);
    return travel >= 0 && (sent_ & (1 << travel));
}

namespace {

// A face's output leaves the way opposite to the beams its hole takes in, so both words follow
// from the renamed hole.
void RenameFaces(BeamFaces& faces, bool back) {
    for (BeamFace& face : faces) {
        const int hole = TravelOf(face.hole);
        if (hole < 0) continue; // not one of the four words
        const int turned = Turned(hole, back);
        face.hole = engine::Name(kDirections[static_cast<std::size_t>(turned)].travel);
        face.output = engine::Name(kDirections[static_cast<std::size_t>(Opposite(turned))].travel);
    }
}

} // namespace

void RelayBlock::TurnHolesForward() {
    RenameFaces(faces, false);
}

void RelayBlock::TurnHolesBack() {
    RenameFaces(faces, true);
}

} // namespace game
