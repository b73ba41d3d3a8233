#pragma once
// A lit board of shipped pieces for the frame benchmarks: rows of an emitter feeding a relay block
// that turns the beam, a portal and another block into a target, five lit pieces a row (a thousand
// rows make 5,000), with the level controller testing for completion at every lighting of a target.
#include <fcntl.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/render/LineRenderer.h"
#include "tests/support/BeamFixtures.h"
#include "tests/support/BeamLevel.h"

namespace bench {

// Keeps the standard error shut while it lives: lighting every target of a large board at once
// plays more sounds than the ring of sound objects holds, and each reuse of a playing one is told.
class QuietErrors {
public:
    QuietErrors() : saved_(dup(2)) {
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, 2);
        close(quiet);
    }
    ~QuietErrors() {
        dup2(saved_, 2);
        close(saved_);
    }
    QuietErrors(const QuietErrors&) = delete;
    QuietErrors& operator=(const QuietErrors&) = delete;

private:
    int saved_;
};

struct LitBoard {
    beamtest::LevelBoard board;
    std::vector<game::BeamRelay*> receivers;
    std::vector<game::Target*> targets;

    // Builds `rows` rows and steps past the entrance (which also warms the routine and tween pools).
    explicit LitBoard(int rows) {
        using beamtest::Cell;
        std::optional<QuietErrors> quiet(std::in_place);
        board.harness.Build([&](engine::World& w) {
            beamtest::PlaceLevelController(w, board);
            for (int row = 0; row < rows; ++row) {
                const float z = 3.0f * static_cast<float>(row);
                beamtest::PlaceEmitter(w, Cell(0, z), "up", "red");
                // A corner block turns the beam from +x to +z, into the portal.
                receivers.push_back(&beamtest::PlaceRelayBlock(w, "2", "red", Cell(2, z), 270));
                receivers.push_back(&beamtest::PlacePortalPair(w, "1", "red", Cell(2, z + 1.5f), "left",
                                                               Cell(5, z + 1.5f), 90));
                receivers.push_back(&beamtest::PlaceRelayBlock(w, "3", "red", Cell(7, z + 1.5f)));
                targets.push_back(&beamtest::PlaceTarget(w, Cell(9, z + 1.5f), "red"));
                beamtest::Obstacle(w, Cell(7, z + 2.6f)); // takes the "3" block's side beam
            }
        });
        board.Step(beamtest::kSettleFrames + 10);
    }

    // What is wrong with the board, empty when every piece sends and every target is lit.
    std::string Fault() const {
        for (const game::BeamRelay* piece : receivers) {
            bool sending = false;
            for (const game::BeamFace& face : piece->faces)
                sending = sending || beamtest::Drawn(face.line.Get());
            if (!sending) return "a piece of the board is not lit";
        }
        for (const game::Target* target : targets)
            if (beamtest::Indicator(*target) != game::colour::White) return "a target is not lit";
        return {};
    }

    engine::World& world() { return board.world; }
};

} // namespace bench
