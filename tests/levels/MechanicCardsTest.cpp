// The first-meeting cards over the shipped levels, entered in build order on one store: each
// mechanic's card shows on the first level that teaches it and on no other, entering the levels
// again shows none, and a store from before the cards (progress but no card keys) shows only the
// cards of levels not yet entered, while counting every earlier one as met.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "game/menu/MechanicCards.h"
#include "game/world/StoreKeys.h"
#include "tests/support/ShippedRun.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

game::MechanicCards* Cards(engine::World& world) {
    engine::SceneObject* camera = world.Find("Main Camera");
    return camera ? camera->GetComponent<game::MechanicCards>() : nullptr;
}

// Enters each level from `first` to the last, dismissing every card by its own control, and gives
// the mechanics of the cards seen, by level.
std::map<int, std::vector<std::string>> EnterLevels(support::ShippedRun& run, int first) {
    std::map<int, std::vector<std::string>> seen;
    const int levels = run.scenes.Count() - 1;
    for (int level = first; level <= levels; ++level) {
        if (!run.LoadLevel(level)) break;
        for (int frame = 0;
             frame < 10 && (run.world.SceneBuildIndex() != level || run.world.SceneRequested()); ++frame)
            run.world.Step(kFrame);
        run.world.Step(kFrame);
        game::MechanicCards* cards = Cards(run.world);
        if (!cards) {
            ADD_FAILURE() << "level " << level << " has no cards";
            break;
        }
        for (int shown = 0; shown < 10 && !cards->ShownMechanic().empty(); ++shown) {
            seen[level].emplace_back(cards->ShownMechanic());
            cards->Advance();
            run.world.Step(kFrame);
        }
    }
    return seen;
}

TEST(MechanicCards, EachShowsOnTheFirstLevelTeachingItOnceEvenOverAnEarlierStore) {
    // The first level that teaches each mechanic, from the level files.
    std::map<std::string, int> firstTeaching;
    {
        support::ShippedRun files;
        for (int level = 1; level < files.scenes.Count(); ++level)
            if (auto description = files.LoadLevel(level))
                for (const std::string& mechanic : description->teaches)
                    firstTeaching.try_emplace(mechanic, level);
    }
    ASSERT_EQ(firstTeaching.size(), game::kMechanics.size());

    // The highest level entered under the earlier version; 0 is a new player.
    for (int highest : {0, 4, 10, 60}) {
        SCOPED_TRACE("levels entered before: " + std::to_string(highest));
        support::ShippedRun run;
        engine::KeyValueStore& store = run.world.Store();
        store.SetInt(game::key::HighestLevel, highest);
        for (int level = 1; level <= highest; ++level)
            store.SetString(game::key::PerLevel(game::key::LevelCompleted, level), game::stored::Yes);

        std::map<int, std::vector<std::string>> expected;
        for (const std::string_view mechanic : game::kMechanics)
            if (firstTeaching.at(std::string(mechanic)) > highest)
                expected[firstTeaching.at(std::string(mechanic))].emplace_back(mechanic);
        std::map<int, std::vector<std::string>> seen = EnterLevels(run, std::max(highest, 1));
        for (auto& [level, mechanics] : seen)
            std::sort(mechanics.begin(), mechanics.end());
        for (auto& [level, mechanics] : expected)
            std::sort(mechanics.begin(), mechanics.end());
        EXPECT_EQ(seen, expected);

        // Every card is met now, the earlier store's too; none shows again.
        ASSERT_TRUE(run.LoadLevel(1));
        for (int frame = 0; frame < 3; ++frame)
            run.world.Step(kFrame);
        for (const std::string_view mechanic : game::kMechanics)
            EXPECT_TRUE(Cards(run.world)->Met(mechanic)) << mechanic;
        EXPECT_EQ(EnterLevels(run, 1), (std::map<int, std::vector<std::string>>{}));
        // The progress keys are as the earlier version would have left them.
        EXPECT_EQ(store.GetInt(game::key::HighestLevel), run.scenes.Count() - 1);
    }
}

} // namespace
