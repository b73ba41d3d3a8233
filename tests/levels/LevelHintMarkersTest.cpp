// Every shipped level's hint markers, revealed one by one in the real level scene, show the whole
// recorded solution, the final step last.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "engine/content/ContentRoot.h"
#include "engine/core/World.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/SceneLibrary.h"
#include "game/control/LevelHints.h"
#include "game/level/LevelScene.h"
#include "game/presentation/HintMarker.h"
#include "game/rules/LevelFile.h"
#include "game/world/StoreKeys.h"
#include "tests/support/GameContext.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

std::optional<game::CellPosition> CellUnder(const game::LevelDescription& level, glm::vec3 point) {
    for (int row = 0; row < level.rows; ++row)
        for (int column = 0; column < level.columns; ++column) {
            const glm::vec3 centre = game::CellCentre(level, {column, row});
            if (std::abs(centre.x - point.x) < 0.1f && std::abs(centre.z - point.z) < 0.1f)
                return game::CellPosition{column, row};
        }
    return std::nullopt;
}

// What a revealed marker shows, read from where it stands and whether it draws a path.
game::SolutionStep StepShown(const game::LevelDescription& level, const engine::SceneObject& marker) {
    game::SolutionStep step;
    step.to = step.from = CellUnder(level, marker.Position()).value_or(game::CellPosition{-1, -1});
    for (std::size_t i = 0; i < marker.ChildCount(); ++i) {
        const engine::SceneObject& part = marker.Child(i);
        const auto* path = part.GetComponent<engine::LineRenderer>();
        if (!path || !part.ActiveSelf()) continue;
        step.kind = game::SolutionStep::Kind::Drag;
        step.from = CellUnder(level, path->GetPosition(0)).value_or(game::CellPosition{-1, -1});
    }
    return step;
}

TEST(LevelHintMarkers, EveryShippedLevelShowsItsWholeSolutionFinalStepLast) {
    engine::World world;
    engine::SceneLibrary library(world, support::GameContext::Shared(), support::kShippedContent);
    ASSERT_TRUE(library.LoadBuildList().empty());
    int levels = 0;
    for (const engine::BuildEntry& entry : library.List()->Entries()) {
        if (!entry.file.ends_with(".level")) continue;
        ++levels;
        SCOPED_TRACE(entry.file);
        std::string text, error;
        ASSERT_TRUE(engine::ContentRoot::ReadText(support::kShippedContent / entry.file, text, error));
        std::vector<std::string> errors;
        std::optional<game::LevelDescription> level = game::ParseLevel(text, entry.file, errors);
        ASSERT_TRUE(level);
        world.Store().SetInt(game::key::HintBalance, 100);
        ASSERT_TRUE(library.LoadByIndex(entry.buildIndex).empty());
        for (int i = 0; i < 3 && world.SceneBuildIndex() != entry.buildIndex; ++i)
            world.Step(kFrame);
        ASSERT_EQ(world.SceneBuildIndex(), entry.buildIndex);
        auto& hints = *world.FindWithTag("MainCamera")->GetComponent<game::LevelHints>();

        std::vector<engine::Handle<engine::SceneObject>> revealed;
        while (!hints.hiddenMarkers.empty()) {
            const auto before = hints.hiddenMarkers;
            hints.Offer();
            ASSERT_EQ(hints.hiddenMarkers.size() + 1, before.size());
            for (const auto& marker : before)
                if (std::find(hints.hiddenMarkers.begin(), hints.hiddenMarkers.end(), marker) ==
                    hints.hiddenMarkers.end())
                    revealed.push_back(marker);
        }
        for (int i = 0; i < 25; ++i) // 0.4 s and a frame
            world.Step(kFrame);

        std::vector<game::SolutionStep> shown;
        for (const auto& marker : revealed) {
            ASSERT_TRUE(marker && marker->ActiveInHierarchy());
            EXPECT_FLOAT_EQ(marker->LocalScale().x, game::HintMarker::kFullWidth);
            shown.push_back(StepShown(*level, *marker));
        }
        for (const game::SolutionStep& step : level->solution)
            EXPECT_NE(std::find(shown.begin(), shown.end(), step), shown.end())
                << "no marker shows the step on line " << step.line;
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown.back(), level->solution.back());
    }
    EXPECT_GE(levels, 10);
}

} // namespace
