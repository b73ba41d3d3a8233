/*
 * Asks a level controller for its sounds one after another and reads from the test device which
 * clips were started, by name and count. One board serves all cases, so the play counts are
 * cleared before each sound and the world is stepped on by a sound's lifetime after it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "tests/support/BeamLevel.h"

namespace {

using game::LevelSound;

// Every event of a level sounds its own clip through the controller; a list sounds one of its
// entries, never its last, and an empty list sounds nothing.
TEST(SoundBank, EachEventPlaysItsOwnClip) {
    beamtest::LevelBoard board;
    std::vector<engine::AudioClip> clips;
    // The bank is given pointers into this vector, so it is filled completely first: a later push
    // could move the clips.
    for (const char* name : {"cellCovered", "rotateButtonTap", "colourButtonTap", "jingle", "pickUp", "drop",
                             "turn", "recolour", "hint", "targetLit", "never"})
        clips.emplace_back(name, board.device.Format(), std::vector<std::int16_t>(480, 100));
    game::LevelController* level = nullptr;
    board.harness.Build([&](engine::World& w) { level = &beamtest::PlaceLevelController(w, board); });
    game::SoundBank& sounds = *level->Owner().GetComponent<game::SoundBank>();
    sounds.cellCovered = {&clips[0]};
    sounds.rotateButtonTap = {&clips[1]};
    sounds.colourButtonTap = {&clips[2]};
    // The last entry is the clip "never", which leaves clips[3] as the sole allowed pick; choosing
    // the last would show up under that name.
    sounds.endJingles = {{&clips[3]}, {&clips[10]}};
    sounds.pickUp = {&clips[4]};
    sounds.drop = {&clips[5]};
    sounds.turn = {&clips[6]};
    sounds.recolour = {{&clips[7]}, {&clips[10]}};
    sounds.hint = {&clips[8]};
    sounds.targetLit = {&clips[9]};

    const struct {
        LevelSound sound;
        const char* clip;
    } cases[] = {
        {LevelSound::CellCovered, "cellCovered"},
        {LevelSound::RotateButtonTap, "rotateButtonTap"},
        {LevelSound::ColourButtonTap, "colourButtonTap"},
        {LevelSound::EndJingle, "jingle"},
        {LevelSound::PickUp, "pickUp"},
        {LevelSound::Drop, "drop"},
        {LevelSound::Turn, "turn"},
        {LevelSound::Recolour, "recolour"},
        {LevelSound::Hint, "hint"},
        {LevelSound::TargetLit, "targetLit"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clip);
        board.device.plays.clear();
        level->PlaySound(c.sound);
        // Comparing the whole map also catches a second clip or a clip played twice.
        EXPECT_EQ(board.device.plays, (std::map<std::string, int>{{c.clip, 1}}));
        board.harness.Step(1, game::SoundBank::kSoundLifetime); // the sound object goes back
    }

    board.device.plays.clear();
    sounds.recolour.clear();
    level->PlaySound(LevelSound::Recolour);
    EXPECT_TRUE(board.device.plays.empty());
}

} // namespace
