#pragma once
// The shipped game without a window: a run with its null backends over the shipped content and its
// build list, for tests that play a scene in-process.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/BuildListScenes.h"
#include "engine/content/ContentRoot.h"
#include "engine/run/Run.h"
#include "engine/scene/SceneLibrary.h"
#include "game/rules/LevelFile.h"
#include "tests/support/GameContext.h"

namespace support {

struct ShippedRun : engine::Run {
    ShippedRun() {
        world.SetService<game::NumberedScenes>(&scenes);
        EXPECT_TRUE(library.LoadBuildList().empty());
    }
    // Loads the level at `buildIndex` and returns what its file says; nullopt (with a test
    // failure) when it cannot.
    std::optional<game::LevelDescription> LoadLevel(int buildIndex) {
        const engine::BuildEntry* entry = library.List()->At(buildIndex);
        std::string text, error;
        if (!entry || !engine::ContentRoot::ReadText(kShippedContent / entry->file, text, error)) {
            ADD_FAILURE() << "level " << buildIndex << ": " << error;
            return std::nullopt;
        }
        std::vector<std::string> errors;
        std::optional<game::LevelDescription> level = game::ParseLevel(text, entry->file, errors);
        if (!level || !library.LoadByIndex(buildIndex).empty()) {
            ADD_FAILURE() << entry->file << ": cannot be loaded";
            return std::nullopt;
        }
        return level;
    }
    engine::SceneLibrary& library = OpenContent(GameContext::Shared(), kShippedContent);
    app::BuildListScenes scenes{library};
};

} // namespace support
