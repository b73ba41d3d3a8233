/*
 * Pins how piece names are read. Relay and portal names give up their kind and colour letter by
 * character position, while an emitter is known by its prefix alone. The relay and portal tests
 * run tables of names through one shared check.
 */
#include <gtest/gtest.h>

#include <string_view>

#include "game/world/PieceNames.h"

namespace {

// The kind and letter count only where a match is expected.
struct Case {
    std::string_view name;
    bool matches;
    std::string_view kind;
    char letter;
};

void Check(const Case& c, const std::optional<game::PieceName>& parsed) {
    SCOPED_TRACE(testing::Message() << '"' << c.name << '"');
    // A fatal failure leaves only this function, so the caller's loop still checks the remaining
    // names.
    ASSERT_EQ(parsed.has_value(), c.matches);
    if (!parsed) return;
    EXPECT_EQ(parsed->kind->code, c.kind);
    EXPECT_EQ(parsed->colourLetter, c.letter);
}

TEST(PieceNames, RelayBlocks) {
    // The kind stands at index 6 and the letter at 8, whatever surrounds them: "xxxxxx4xy" reads
    // as kind 4, letter y, whereas "Reset__2r" has an underscore at 6 and fails.
    const Case cases[] = {
        {"Reset_2_r", true, "2", 'r'}, {"Reset_3_g(Clone)", true, "3", 'g'},
        {"Reset_4_b", true, "4", 'b'}, {"xxxxxx4xy", true, "4", 'y'},
        {"Reset_1_r", false, "", 0},   {"Reset_z_r", false, "", 0},
        {"Reset__2r", false, "", 0},   {"Reset_2_", false, "", 0}, // too short for the colour letter
        {"Reset_", false, "", 0},      {"", false, "", 0},
    };
    for (const Case& c : cases)
        Check(c, game::ParseRelayName(c.name));
}

TEST(PieceNames, PortalEnds) {
    // The kind starts at index 7; a one-character kind has its letter at 9.
    const Case cases[] = {
        {"Portal_1_r", true, "1", 'r'},
        {"Portal_2ab", false, "", 0}, // a "2" followed by "a" is kind "2a", letter at 10
        {"Portal_2a_r", true, "2a", 'r'},
        {"Portal_2a_y_second", true, "2a", 'y'},
        {"Portal_2a_", false, "", 0}, // "2a" reads its letter at 10, not at 9
        {"Portal_2_g", true, "2", 'g'},
        {"Portal_3_b", true, "3", 'b'},
        {"Portal_4_y", true, "4", 'y'},
        {"Portal_2", false, "", 0},
        {"Portal_1", false, "", 0},
        {"Portal_z_r", false, "", 0},
        {"Portal_a2_r", false, "", 0},
        {"Portal", false, "", 0},
    };
    for (const Case& c : cases)
        Check(c, game::ParsePortalName(c.name));
}

TEST(PieceNames, EmittersBeginWithStart) {
    for (std::string_view name : {"Start", "Start_red", "StartLaser(Clone)"})
        EXPECT_TRUE(game::IsEmitterName(name)) << name;
    // Case and position both matter: a leading space or a later "Start" does not count.
    for (std::string_view name : {"", "Star", "start_red", " Start", "LaserStart"}) {
        EXPECT_FALSE(game::IsEmitterName(name)) << name;
    }
}

} // namespace
