/*
 * Checks how the stored effects setting becomes on or off, first from a bare string and then
 * through a key-value store. The store's value is written, flipped and deleted between readings,
 * so each answer has to follow what the store holds at that moment.
 */
#include <gtest/gtest.h>

#include "game/world/Effects.h"

namespace {

TEST(Effects, OnForYesAndForNeverWrittenOnly) {
    for (std::string_view on : {"yes", ""})
        EXPECT_TRUE(game::EffectsOn(on)) << '"' << on << '"';
    for (std::string_view off : {"no", "Yes", "YES", " yes", "yes ", "1", "true"}) {
        EXPECT_FALSE(game::EffectsOn(off)) << '"' << off << '"';
    }
}

} // namespace

namespace {

TEST(Effects, TheStoreIsReadAtEachUse) {
    engine::KeyValueStore store;
    EXPECT_TRUE(game::EffectsOn(store)) << "never written means on";
    store.SetString(game::key::Effects, game::stored::No);
    EXPECT_FALSE(game::EffectsOn(store));
    store.SetString(game::key::Effects, game::stored::Yes);
    EXPECT_TRUE(game::EffectsOn(store));
    store.SetString(game::key::Effects, game::stored::No);
    EXPECT_FALSE(game::EffectsOn(store));
    store.ReplaceAllIf([](const auto&) { return true; }, {});
    EXPECT_TRUE(game::EffectsOn(store)) << "deleted means never written";

    // A reading of one store is never taken for another's.
    engine::KeyValueStore off;
    off.SetString(game::key::Effects, game::stored::No);
    // The two stores are read in turn, twice, so a result remembered from the previous call would
    // give a wrong answer for one of them.
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(game::EffectsOn(store));
        EXPECT_FALSE(game::EffectsOn(off));
    }
    engine::KeyValueStore fresh;
    EXPECT_TRUE(game::EffectsOn(fresh));
}

} // namespace
