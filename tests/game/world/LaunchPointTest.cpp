#include <gtest/gtest.h>

#include <cmath>
#include <string_view>
#include <vector>

#include "game/world/LaunchPoint.h"

namespace {

using game::LaunchOffset;

float Above(float value) {
    return std::nextafter(value, INFINITY);
}
float Below(float value) {
    return std::nextafter(value, -INFINITY);
}

// Offsets are rounded to a tenth with ties to even. A float offset times ten is exact, so a true
// half arises only where the offset is a quarter (0.25, 0.75, ...); 0.05f and 0.15f lie just above
// their decimal halves and round away from zero.
TEST(LaunchPoint, OffsetsRoundToATenthWithTiesToEven) {
    struct Case {
        float offset;
        double rounded;
    };
    const Case cases[] = {
        {0.0f, 0.0},          {0.04f, 0.0},          {Below(0.05f), 0.0}, {0.05f, 0.1},
        {-Below(0.05f), 0.0}, {-0.05f, -0.1},        {Below(0.15f), 0.1}, {0.15f, 0.2},
        {-0.15f, -0.2},       {0.25f, 0.2},          {Above(0.25f), 0.3}, {Below(0.25f), 0.2},
        {-0.25f, -0.2},       {-Above(0.25f), -0.3}, {0.75f, 0.8},        {-0.75f, -0.8},
        {1.25f, 1.2},         {1.0f, 1.0},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(LaunchOffset(c.offset, 0.0f), c.rounded) << "offset " << c.offset;
    }
}

// The difference is taken in float before it is widened: here the exact difference lies below
// 0.05, but its nearest float is 0.05f, which rounds up to 0.1.
TEST(LaunchPoint, OffsetIsTakenInSinglePrecision) {
    const float reference = Below(0.05f);
    const float launch = -2e-9f;
    ASSERT_LT(double(reference) - double(launch), 0.05);
    EXPECT_DOUBLE_EQ(LaunchOffset(reference, launch), 0.1);
}

struct Word {
    std::string_view output;
    std::string_view hole;
};

std::vector<Word> Listed(const game::LaunchWords& words) {
    std::vector<Word> list;
    for (const game::LaunchWord& word : words)
        list.push_back({word.output, word.hole});
    return list;
}

// Launch points sit off the reference position (-0.4, 0.55, 36.3), a piece on the board.
TEST(LaunchPoint, WordsOfEachSide) {
    const glm::vec3 reference{-0.4f, 0.55f, 36.3f};
    struct Case {
        glm::vec3 offset;
        std::vector<Word> relay;
        std::string_view emitterOutput; // empty when the emitter gets no word
        std::string_view emitterHole;
    };
    const Case cases[] = {
        {{0.5f, 0, 0}, {{"up", "down"}}, "up", "down"},
        {{-0.5f, 0, 0}, {{"down", "up"}}, "down", "up"},
        {{0, 0, 0.5f}, {{"left", "right"}}, "left", "right"},
        {{0, 0, -0.5f}, {{"right", "left"}}, "right", "left"},
        // Height does not count.
        {{0, 0.7f, -0.5f}, {{"right", "left"}}, "right", "left"},
        // A stray 0.04 along x does not count; only the z words remain.
        {{0.04f, 0, 1.0f}, {{"left", "right"}}, "left", "right"},
        {{-0.04f, 0, -1.0f}, {{"right", "left"}}, "right", "left"},
        // Off along both axes: relays list x then z, the emitter keeps z.
        {{0.5f, 0, -0.5f}, {{"up", "down"}, {"right", "left"}}, "right", "left"},
        {{-0.5f, 0, 0.5f}, {{"down", "up"}, {"left", "right"}}, "left", "right"},
        // On the reference position: no word at all.
        {{0, 0, 0}, {}, "", ""},
        {{0.04f, 0, -0.04f}, {}, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "offset " << c.offset.x << ", " << c.offset.y << ", " << c.offset.z);
        const glm::vec3 launch = reference + c.offset;
        const std::vector<Word> relay = Listed(game::SenderLaunchWords(reference, launch));
        ASSERT_EQ(relay.size(), c.relay.size());
        for (std::size_t i = 0; i < relay.size(); ++i) {
            EXPECT_EQ(relay[i].output, c.relay[i].output) << "entry " << i;
            EXPECT_EQ(relay[i].hole, c.relay[i].hole) << "entry " << i;
        }
        const auto emitter = game::EmitterLaunchWord(reference, launch);
        ASSERT_EQ(emitter.has_value(), !c.emitterOutput.empty());
        if (emitter) {
            EXPECT_EQ(emitter->output, c.emitterOutput);
            EXPECT_EQ(emitter->hole, c.emitterHole);
        }
    }
}

} // namespace
