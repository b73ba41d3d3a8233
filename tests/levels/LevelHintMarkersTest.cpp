// Every shipped level's hint markers, revealed one by one in the real level scene, show the whole
// recorded solution, the final step last: each paid hint a step not shown before, a tap made
// several times in a row once with its count, so that no level charges more hints than it has
// steps that differ from the one before them.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "app/Application.h"
#include "engine/content/ContentRoot.h"
#include "engine/core/World.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/SceneLibrary.h"
#include "game/control/LevelHints.h"
#include "game/level/Autoplay.h"
#include "game/level/LevelScene.h"
#include "game/presentation/HintMarker.h"
#include "game/rules/LevelFile.h"
#include "game/world/PieceCatalogue.h"
#include "game/world/StoreKeys.h"
#include "tests/support/GameContext.h"
#include "tests/support/ShippedLevels.h"
#include "tests/support/TempFolder.h"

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

// What a revealed marker shows, read from where it stands and whether it draws a path, and how
// many times in a row it says its step is made.
struct Shown {
    game::SolutionStep step;
    int count = 1;
};

Shown StepShown(const game::LevelDescription& level, const engine::SceneObject& marker) {
    Shown shown;
    game::SolutionStep& step = shown.step;
    step.to = step.from = CellUnder(level, marker.Position()).value_or(game::CellPosition{-1, -1});
    for (std::size_t i = 0; i < marker.ChildCount(); ++i) {
        const engine::SceneObject& part = marker.Child(i);
        const auto* path = part.GetComponent<engine::LineRenderer>();
        if (!path || !part.ActiveSelf()) continue;
        step.kind = game::SolutionStep::Kind::Drag;
        step.from = CellUnder(level, path->GetPosition(0)).value_or(game::CellPosition{-1, -1});
    }
    const engine::SceneObject* count = marker.FindChild(game::HintMarker::kCountName);
    if (count && count->ActiveSelf())
        for (int n = 2; n <= 9; ++n)
            if (count->GetComponent<engine::MeshFilter>()->mesh == game::CountMeshName(n)) shown.count = n;
    return shown;
}

TEST(LevelHintMarkers, EveryShippedLevelShowsItsWholeSolutionOneNewStepAHintFinalStepLast) {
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
        int charged = 0;
        while (!hints.hiddenMarkers.empty()) {
            const auto before = hints.hiddenMarkers;
            const int balance = world.Store().GetInt(game::key::HintBalance);
            hints.Offer();
            charged += balance - world.Store().GetInt(game::key::HintBalance);
            ASSERT_EQ(hints.hiddenMarkers.size() + 1, before.size());
            for (const auto& marker : before)
                if (std::find(hints.hiddenMarkers.begin(), hints.hiddenMarkers.end(), marker) ==
                    hints.hiddenMarkers.end())
                    revealed.push_back(marker);
        }
        for (int i = 0; i < 25; ++i) // 0.4 s and a frame
            world.Step(kFrame);

        std::vector<Shown> shown;
        for (const auto& marker : revealed) {
            ASSERT_TRUE(marker && marker->ActiveInHierarchy());
            EXPECT_FLOAT_EQ(marker->LocalScale().x, game::HintMarker::kFullWidth);
            const Shown next = StepShown(*level, *marker);
            for (const Shown& earlier : shown)
                EXPECT_FALSE(earlier.step == next.step && earlier.count == next.count)
                    << "a paid hint shows \"" << game::StepText(next.step) << "\" again";
            shown.push_back(next);
        }
        // Each step, shown as often as the solution makes it in a row there.
        std::size_t distinct = 0;
        for (std::size_t i = 0; i < level->solution.size();) {
            std::size_t run = 1;
            while (i + run < level->solution.size() && level->solution[i + run] == level->solution[i])
                ++run;
            ++distinct;
            const game::SolutionStep& step = level->solution[i];
            EXPECT_NE(std::find_if(shown.begin(), shown.end(),
                                   [&](const Shown& s) { return s.step == step && s.count == int(run); }),
                      shown.end())
                << "no marker shows the step on line " << step.line << " made " << run << " times";
            i += run;
        }
        EXPECT_LE(static_cast<std::size_t>(charged), distinct) << "hints charged against steps to show";
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown.back().step, level->solution.back());
    }
    EXPECT_GE(levels, 10);
}

// Every marker of every shipped level, all revealed before the first action, stands undone until
// the recorded solution, played through the real pointer path, has done its step, and is dimmed
// by the time the level is solved.
TEST(LevelHintMarkers, EveryMarkerDimsOnceThePlayHasDoneItsStep) {
    for (const support::ShippedLevel& shipped : support::ShippedLevels()) {
        SCOPED_TRACE(shipped.file);
        TempFolder data;
        app::Options options;
        options.headless = true;
        options.autoplay = true;
        options.scene = std::to_string(shipped.buildIndex);
        options.frames = 60 * 120;
        options.dataDir = data.Path().string();
        app::Application run(options);
        ASSERT_TRUE(run.Start());
        engine::World& world = run.GetWorld();
        std::vector<engine::Handle<game::HintMarker>> markers;
        bool checkedUndone = false;
        while (run.Frame() && !(run.Player() && run.Player()->Solved())) {
            auto* camera = world.FindWithTag("MainCamera");
            auto* hints = camera ? camera->GetComponent<game::LevelHints>() : nullptr;
            if (markers.empty() && hints && !hints->hiddenMarkers.empty()) {
                world.Store().SetInt(game::key::HintBalance, 100);
                const auto hidden = hints->hiddenMarkers;
                while (!hints->hiddenMarkers.empty())
                    hints->Offer();
                for (const auto& marker : hidden)
                    markers.push_back(marker->GetComponent<game::HintMarker>());
            }
            // The play begins once the level is ready; the markers have grown by then.
            if (!checkedUndone && !markers.empty() &&
                world.Store().GetString(game::key::Ready) == game::stored::Yes) {
                checkedUndone = true;
                for (const auto& marker : markers)
                    EXPECT_TRUE(marker && marker->grown && !marker->done) << "done before any action";
            }
        }
        ASSERT_TRUE(run.Player() && run.Player()->Solved());
        ASSERT_FALSE(markers.empty());
        for (const auto& marker : markers)
            EXPECT_TRUE(marker && marker->done) << "a marker whose step is done stays lit";
    }
}

} // namespace
