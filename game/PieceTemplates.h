#pragma once
// The piece templates and their materials, written from the piece catalogue into the run's made
// content at start: one description per kind, crossed with the colours, gives every template
// ("templates/relay_2_red.json") and every material a piece names ("materials/piece_red.json").

namespace engine {
class MadeContent;
}

namespace game {

void AddPieceTemplates(engine::MadeContent& made);

} // namespace game
