/*
 * Lets two games share one store file and checks what it holds once their saves interleave. Both
 * stores open on the same entries, change their own copies and save in turn, so a later save works
 * from stale values and must fold its changes into the file. The later tests run the first-run
 * reset on a file that another game has filled, and on stores with only odd traces of progress,
 * and expect that progress to stay.
 */
#include "game/world/ProgressMerge.h"

#include <gtest/gtest.h>

#include "game/menu/FirstRunReset.h"
#include "game/world/StoreKeys.h"
#include "tests/support/SharedStoreFile.h"

namespace {

namespace key = game::key;
using engine::KeyValueStore;
using engine::StoreEntries;
using game::stored::Yes;

// The entries are in place before either store opens, so both games start from the same values.
// The file is declared ahead of the stores and so is destroyed after them.
struct TwoGames {
    explicit TwoGames(StoreEntries before) {
        file.entries = std::move(before);
        file.found = true;
        first = file.Open(&game::ProgressMerging());
        second = file.Open(&game::ProgressMerging());
    }
    // A name the file lacks reads as zero or empty, but an entry of another type makes std::get
    // throw, so T must match the stored type exactly.
    template <typename T> T Saved(std::string_view name) const {
        auto entry = file.entries.find(name);
        return entry == file.entries.end() ? T{} : std::get<T>(entry->second);
    }
    support::SharedStoreFile file;
    std::unique_ptr<KeyValueStore> first, second;
};

// An attempt counts only while this store's own copy does not show the level as completed; the
// highest level is raised, never lowered.
void EnterLevel(KeyValueStore& store, int level) {
    const std::string attempts = key::PerLevel(key::LevelAttempts, level);
    if (store.GetString(key::PerLevel(key::LevelCompleted, level)) != Yes)
        store.SetInt(attempts, store.GetInt(attempts) + 1);
    if (store.GetInt(key::HighestLevel) < level) store.SetInt(key::HighestLevel, level);
    store.Save();
}

// Time stops adding up once this copy shows the level completed. The completing visit still adds
// its seconds, because the flag is set after the time.
void LeaveLevel(KeyValueStore& store, int level, float seconds, bool completed) {
    if (store.GetString(key::PerLevel(key::LevelCompleted, level)) == Yes) return;
    const std::string time = key::PerLevel(key::LevelTime, level);
    store.SetFloat(time, store.GetFloat(time) + seconds);
    if (completed) store.SetString(key::PerLevel(key::LevelCompleted, level), Yes);
    store.Save();
}

TEST(ProgressMerge, TwoGamesAddTheirAttemptsTimesAndHintsAndKeepTheHighestLevel) {
    TwoGames games({{"Level", 2}, {"count_3", 1}, {"Question", 5}});
    for (int visit = 0; visit < 3; ++visit) {
        EnterLevel(*games.first, 3);
        LeaveLevel(*games.first, 3, 10.0f, false);
    }
    games.first->SetInt(key::HintBalance, games.first->GetInt(key::HintBalance) - 1);
    games.first->Save();
    EnterLevel(*games.first, 5);
    // The second game still holds what it read at its start.
    EnterLevel(*games.second, 3);
    games.second->SetInt(key::HintBalance, games.second->GetInt(key::HintBalance) + 1);
    LeaveLevel(*games.second, 3, 4.0f, true);

    // Three visits by the first game take the count from 1 to 4; the second goes from its stale 1
    // to 2, and that single step is added to give 5. Time is likewise 30 + 4.
    EXPECT_EQ(games.Saved<std::int32_t>("count_3"), 5);
    EXPECT_EQ(games.Saved<float>("time_3"), 34.0f);
    EXPECT_EQ(games.Saved<std::int32_t>("Question"), 5) << "one hint spent, one earned";
    EXPECT_EQ(games.Saved<std::int32_t>("Level"), 5) << "never below a level entered";
    EXPECT_EQ(games.Saved<std::string>("level_3"), Yes);
    // After its save each game holds what the file holds, but for the flags of its own run.
    EXPECT_EQ(games.second->GetInt(key::HighestLevel), 5);
    EXPECT_EQ(games.second->GetInt("count_3"), 5);
    games.first->SetString(key::Ready, Yes);
    games.first->SetString(key::MusicStarted, Yes);
    games.first->Save();
    games.second->SetString(key::Ready, "");
    games.second->SetString(key::MusicStarted, "");
    games.second->Save();
    EnterLevel(*games.first, 6);
    EXPECT_EQ(games.first->GetString(key::Ready), Yes) << "the ready delay of this run is over";
    EXPECT_EQ(games.first->GetString(key::MusicStarted), Yes) << "this run's music plays";
}

TEST(ProgressMerge, ALevelCompletedByOneGameKeepsItsResultsWhateverTheOtherDoes) {
    TwoGames games({{"Level", 4}, {"count_4", 2}, {"time_4", 30.0f}});
    EnterLevel(*games.first, 4);
    LeaveLevel(*games.first, 4, 5.0f, true);
    // The second game started before that completion and restarts the level twice.
    for (int visit = 0; visit < 2; ++visit) {
        // This copy was read before the completion, so the first leave makes 37 of a stale 30, yet
        // the file must keep the first game's 30 + 5.
        LeaveLevel(*games.second, 4, 7.0f, false);
        EnterLevel(*games.second, 4);
    }
    EXPECT_EQ(games.Saved<std::string>("level_4"), Yes);
    EXPECT_EQ(games.Saved<std::int32_t>("count_4"), 3);
    EXPECT_EQ(games.Saved<float>("time_4"), 35.0f);
}

TEST(FirstRunReset, ClearsOnlyWhatTheFileHoldsNothingOfAtTheSave) {
    // A game left on the consent screen of a fresh folder while another completes two levels.
    TwoGames games({});
    games.second->SetInt(key::HighestLevel, 2);
    games.second->SetString(key::MusicSwitch, Yes);
    for (int level : {1, 2})
        games.second->SetString(key::PerLevel(key::LevelCompleted, level), Yes);
    games.second->Save();
    games.first->SetInt(key::ConsentAnswered, 1);
    // No Save follows, yet the consent answer is expected in the file, so the reset has to save by
    // itself.
    game::RunFirstRunReset(*games.first);

    EXPECT_EQ(games.Saved<std::string>("level_1"), Yes);
    EXPECT_EQ(games.Saved<std::string>("level_2"), Yes);
    EXPECT_EQ(games.Saved<std::int32_t>("Level"), 2);
    EXPECT_EQ(games.Saved<std::int32_t>(key::ConsentAnswered), 1) << "the answer is saved";
    EXPECT_EQ(games.first->GetInt(key::HighestLevel), 2) << "the game now holds the other's progress";
}

struct KeptStore {
    const char* name;
    StoreEntries entries;
};

class StoreWithProgress : public testing::TestWithParam<KeptStore> {};

TEST_P(StoreWithProgress, IsNotCleared) {
    support::SharedStoreFile file;
    file.entries = GetParam().entries;
    file.found = true;
    std::unique_ptr<KeyValueStore> store = file.Open(&game::ProgressMerging());
    EXPECT_FALSE(game::RunFirstRunReset(*store));
    // This save would carry any change the reset made in the store to the file, whose entries must
    // still equal the starting ones.
    store->Save();
    EXPECT_EQ(file.entries, GetParam().entries);
}

INSTANTIATE_TEST_SUITE_P(
    FirstRunReset, StoreWithProgress,
    testing::Values(
        // Cut short between a level's first attempt and its "Level" save.
        KeptStore{"FirstAttemptWithoutLevel", {{"count_1", 1}}},
        // Rows of other kinds than the game writes there still hold completed levels.
        KeptStore{"LevelAsTextAndSwitchAsNumber",
                  {{"Level", std::string("3")}, {"MusicStr", 1}, {"level_1", std::string(Yes)}}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
