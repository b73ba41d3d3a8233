// The first-meeting cards over the shipped levels, entered in build order on one store: each
// mechanic's card shows on the first level that teaches it and on no other, entering the levels
// again shows none, and a store from before the cards (progress but no card keys) shows only the
// cards of levels not yet entered, while counting every earlier one as met.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/ViewFit.h"
#include "engine/ui/RectTransform.h"
#include "game/menu/MechanicCards.h"
#include "game/presentation/BoardFraming.h"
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

// The first-meeting card, with the gesture (level 1, relay) and without (level 4, portal), on
// screens from a phone's to a wide monitor's in both orientations, lies on the screen and leaves
// every control of the level clear (the controls the board is framed around, the view turns among
// them), and the board makes room for it.
TEST(MechanicCards, TheCardLeavesTheLevelsControlsClearOnEveryScreen) {
    const engine::Screen screens[] = {{1280, 720}, {1920, 1080}, {2560, 1080}, {2400, 1080}, {1024, 768},
                                      {720, 1280}, {1080, 2400}, {768, 1024},  {1200, 1920}};
    for (const engine::Screen& screen : screens) {
        for (auto [level, gesture] : {std::pair{1, true}, {4, false}}) {
            SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height) + ", level " +
                         std::to_string(level));
            support::ShippedRun run;
            run.screen = screen;
            ASSERT_TRUE(run.LoadLevel(level));
            for (int frame = 0; frame < 40; ++frame) // the card has popped in
                run.world.Step(kFrame);
            game::MechanicCards* cards = Cards(run.world);
            ASSERT_TRUE(cards && !cards->ShownMechanic().empty());
            ASSERT_EQ(cards->Page()->Child(1).FindChild("CardGesture")->ActiveSelf(), gesture);
            const engine::UiRectangle card =
                cards->Page()->Child(1).GetComponent<engine::RectTransform>()->ScreenRect(screen);
            EXPECT_GE(card.min.x, 0.0f);
            EXPECT_GE(card.min.y, 0.0f);
            EXPECT_LE(card.max.x, static_cast<float>(screen.width));
            EXPECT_LE(card.max.y, static_cast<float>(screen.height));
            const auto* framing = engine::Camera::Main(run.world)->Owner().GetComponent<game::BoardFraming>();
            ASSERT_TRUE(framing && !framing->controls.empty());
            for (const auto& control : framing->controls) {
                ASSERT_TRUE(control);
                const engine::UiRectangle rect =
                    control->GetComponent<engine::RectTransform>()->ScreenRect(screen);
                EXPECT_TRUE(rect.min.x >= card.max.x || rect.max.x <= card.min.x ||
                            rect.min.y >= card.max.y || rect.max.y <= card.min.y)
                    << control->GetName() << " lies under the card";
            }
            // And the board makes room for it.
            const glm::vec4 pixels = engine::Camera::Main(run.world)->PixelRect(screen);
            const engine::ClearRect board =
                engine::ProjectedBounds(framing->ViewCorners(), pixels.z / pixels.w, framing->Fitted());
            const auto ndc = [&](glm::vec2 p) {
                return (p - glm::vec2(pixels.x, pixels.y)) / glm::vec2(pixels.z, pixels.w) * 2.0f - 1.0f;
            };
            const glm::vec2 cardMin = ndc(card.min), cardMax = ndc(card.max);
            EXPECT_TRUE(board.min.x >= cardMax.x || board.max.x <= cardMin.x || board.min.y >= cardMax.y ||
                        board.max.y <= cardMin.y)
                << "the board lies under the card";
        }
    }
}

} // namespace
