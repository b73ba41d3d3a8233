/*
 * Checks that writing the defaults gives an empty store full volume and switched-on music and
 * sound, while values already in the store stay as they are.
 */
#include <gtest/gtest.h>

#include "game/menu/SwitchDefaults.h"
#include "game/world/StoreKeys.h"

namespace {

namespace key = game::key;
using game::stored::No;
using game::stored::Yes;

TEST(SwitchDefaults, TurnOnOnlyTheSwitchesNeverSet) {
    engine::KeyValueStore fresh;
    game::WriteSwitchDefaults(fresh);
    EXPECT_EQ(fresh.GetFloat(key::MusicVolume), 1.0f);
    EXPECT_EQ(fresh.GetString(key::MusicSwitch), Yes);
    EXPECT_EQ(fresh.GetFloat(key::SoundVolume), 1.0f);
    EXPECT_EQ(fresh.GetString(key::SoundSwitch), Yes);
    EXPECT_EQ(fresh.GetString(key::Effects), "") << "effects need no default";

    // A stored 0 counts as set, so the music keeps it. The sound was not written here and still
    // gets its default of 1.
    engine::KeyValueStore chosen;
    chosen.SetFloat(key::MusicVolume, 0.0f);
    chosen.SetString(key::MusicSwitch, No);
    game::WriteSwitchDefaults(chosen);
    EXPECT_EQ(chosen.GetFloat(key::MusicVolume), 0.0f) << "a switch the player turned off stays off";
    EXPECT_EQ(chosen.GetFloat(key::SoundVolume), 1.0f);
}

} // namespace
