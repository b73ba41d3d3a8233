#pragma once
// The shipped game without a window: a world with input, interface, physics and silent audio over
// the shipped content and its build list, for tests that play a scene in-process.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/BuildListScenes.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioDevice.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Screen.h"
#include "engine/scene/ContentRoot.h"
#include "engine/scene/SceneLibrary.h"
#include "engine/ui/UiSystem.h"
#include "game/rules/LevelFile.h"
#include "tests/support/GameContext.h"

namespace support {

struct ShippedRun {
    ShippedRun() {
        world.SetService<engine::Screen>(&screen);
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
    engine::Screen screen;
    engine::World world;
    engine::InputSystem input{world};
    engine::UiSystem ui{world, input, screen};
    engine::PhysicsSystem physics{world};
    engine::SilentAudioDevice audioDevice;
    engine::AudioSystem audio{world, audioDevice};
    engine::SceneLibrary library{world, GameContext::Shared(), kShippedContent};
    app::BuildListScenes scenes{library};
};

} // namespace support
