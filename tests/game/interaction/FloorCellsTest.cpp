/*
 * Checks how floor cells react to what stands on them, on boards built in code. Pieces are moved
 * by setting their position, and a single step then lets the cell notice. The first two tests
 * cover the plain detector, with its randomly picked mesh and the tags that count as a piece. The
 * last follows a required cell from untouched through covered, handed over and left, and checks
 * that the level is solved by covering it and no longer solved once it is left.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/render/MeshFilter.h"
#include "engine/render/SpriteRenderer.h"
#include "game/interaction/RequiredCell.h"
#include "game/world/PieceCatalogue.h"
#include "game/world/Tags.h"
#include "tests/game/interaction/PlayBoard.h"
#include "tests/support/FinishDelay.h"

namespace {

using playtest::Spot;

TEST(FloorDetector, ShowsAFloorMeshPickedFromAllButTheLast) {
    struct Case {
        std::vector<std::string> floorMeshes;
        std::set<std::string> shown;
    };
    // The last entry is held back unless it is the only one: two meshes show only a, three show a
    // or b.
    const Case cases[] = {
        {{}, {"tile"}},
        {{"a"}, {"a"}},
        {{"a", "b"}, {"a"}},
        {{"a", "b", "c"}, {"a", "b"}},
    };
    for (const Case& c : cases) {
        std::set<std::string> seen;
        // The set gathered over 16 seeds has to equal the expected one, so each permitted mesh
        // must turn up at least once and no other may appear.
        for (std::uint64_t seed = 1; seed <= 16; ++seed) {
            beamtest::Board board;
            board.world.GetRandom().Seed(seed);
            game::FloorDetector* cell = nullptr;
            board.harness.Build([&](engine::World& w) {
                cell = &playtest::FloorCell(w, 0, 0);
                // Has to be set inside the build callback: the pick is already made when Build
                // returns, as the mesh is read straight after it.
                cell->floorMeshes = c.floorMeshes;
            });
            seen.insert(cell->Owner().GetComponent<engine::MeshFilter>()->mesh);
        }
        EXPECT_EQ(seen, c.shown) << c.floorMeshes.size() << " meshes";
    }
}

TEST(FloorDetector, CountsOnlyPiecesAsStandingOnIt) {
    struct Case {
        const char* tag;
        bool counts;
    };
    for (const Case& c : {Case{"reset", true}, Case{"resetPortal", true}, Case{"outputPortal", true},
                          Case{"Untagged", false}, Case{"end", false}}) {
        SCOPED_TRACE(c.tag);
        beamtest::Board board;
        game::FloorDetector* cell = nullptr;
        engine::SceneObject* piece = nullptr;
        board.harness.Build([&](engine::World& w) {
            cell = &playtest::FloorCell(w, 0, 0);
            piece = &beamtest::Obstacle(w, Spot(3, 0), c.tag);
        });
        board.Settle(); // the cell's entrance
        piece->SetPosition(Spot(0, 0));
        board.Step();
        EXPECT_EQ(cell->isEmpty, !c.counts);
        piece->SetPosition(Spot(3, 0));
        board.Step();
        EXPECT_TRUE(cell->isEmpty);
    }
}

// A required cell, the level's only end element, its outline given a colour of its own, and two
// pieces beside it.
struct RequiredCell : playtest::PlayBoard {
    // Neither white nor grey, so an outline still in its first state can be told from a lit or a
    // greyed one.
    static constexpr glm::vec4 kAuthored{0.2f, 0.4f, 0.6f, 1.0f};
    game::RequiredCell* cell = nullptr;
    engine::SceneObject* first = nullptr;
    engine::SceneObject* second = nullptr;

    RequiredCell() {
        harness.Build([&](engine::World& w) {
            Level(w);
            cell = &playtest::RequiredFloorCell(w, 0, 0);
            cell->Owner().Child(0).GetComponent<engine::SpriteRenderer>()->color = kAuthored;
            first = &beamtest::Obstacle(w, Spot(2, 0), game::tag::RelayBlock);
            second = &beamtest::Obstacle(w, Spot(-2, 0), game::tag::PortalSecondEnd);
        });
    }
    glm::vec4 Outline() const { return cell->Owner().Child(0).GetComponent<engine::SpriteRenderer>()->color; }
    bool Uncovered() const { return cell->particles->ActiveSelf() && cell->hologram->ActiveSelf(); }
    bool Solved() const { return world.Find("Next") != nullptr; }
};

TEST(RequiredCell, LightsWhileCoveredAndGreysAFrameAfterThePieceLeaves) {
    RequiredCell board;
    board.WaitReady(); // the cell's entrance
    EXPECT_EQ(board.Outline(), RequiredCell::kAuthored);
    EXPECT_TRUE(board.Uncovered());
    EXPECT_FALSE(board.Solved());

    board.first->SetPosition(Spot(0, 0));
    board.harness.Step();
    EXPECT_EQ(board.Outline(), game::colour::White);
    EXPECT_FALSE(board.Uncovered());
    EXPECT_EQ(board.Plays("button_floar"), 1);
    // The cell was the last thing missing: dragging stops, and the level asks to be finished
    // once the beams have pulsed.
    EXPECT_FALSE(engine::Camera::Main(board.world)->Owner().GetComponent<game::PieceMover>()->Enabled());
    board.harness.Step(support::kFramesToFinish);
    EXPECT_TRUE(board.Solved());

    // One piece leaves as another arrives: no grey frame in between.
    board.first->SetPosition(Spot(2, 0));
    board.second->SetPosition(Spot(0, 0));
    board.harness.Step();
    EXPECT_EQ(board.Outline(), game::colour::White);
    EXPECT_EQ(board.Plays("button_floar"), 2);

    board.second->SetPosition(Spot(-2, 0));
    board.harness.Step();
    // Grey, and not the authored colour, which the cell shows only until it is first covered.
    EXPECT_EQ(board.Outline(), game::colour::Grey);
    EXPECT_TRUE(board.Uncovered());
    // Leaving the cell also undoes the solved state: the Next object is gone again by the frame
    // after the outline turned grey.
    board.harness.Step();
    EXPECT_FALSE(board.Solved());
}

} // namespace
