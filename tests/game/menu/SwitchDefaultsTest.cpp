#include <gtest/gtest.h>

#include "game/menu/SwitchDefaults.h"

namespace {

TEST(SwitchDefaults, TurnOnOnlyTheSwitchesNeverSet) {
    engine::KeyValueStore fresh;
    game::WriteSwitchDefaults(fresh);
    EXPECT_EQ(fresh.GetFloat("Music"), 1.0f);
    EXPECT_EQ(fresh.GetString("MusicStr"), "yes");
    EXPECT_EQ(fresh.GetFloat("Sound"), 1.0f);
    EXPECT_EQ(fresh.GetString("SoundStr"), "yes");
    EXPECT_EQ(fresh.GetString("Effects"), "") << "effects need no default";

    engine::KeyValueStore chosen;
    chosen.SetFloat("Music", 0.0f);
    chosen.SetString("MusicStr", "no");
    game::WriteSwitchDefaults(chosen);
    EXPECT_EQ(chosen.GetFloat("Music"), 0.0f) << "a switch the player turned off stays off";
    EXPECT_EQ(chosen.GetFloat("Sound"), 1.0f);
}

} // namespace
