#pragma once
// One run of the engine: the world with its screen, pointer input, interface, physics and audio,
// and the scenes of a content folder once opened. Every backend is a null one until the owner
// plugs its own in: input comes from a scripted pointer, sound goes to a silent device that keeps
// time, the store lives in memory; a window's renderer and events attach to the world and the
// input like any other system and source.
#include <filesystem>
#include <memory>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedPointer.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/scene/SceneLibrary.h"
#include "engine/ui/UiSystem.h"

namespace engine {

class RunContext;

class Run {
public:
    explicit Run(Screen size = {});
    ~Run();
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;

    // Plays through `device` from now on, in place of the device before; returns it.
    AudioDevice& UseAudio(std::unique_ptr<AudioDevice> device);
    AudioDevice& Audio() { return *audioDevice_; }

    // Loads scenes from the content folder with the context's types and meshes; the context must
    // outlive the run.
    SceneLibrary& OpenContent(const RunContext& context, const std::filesystem::path& content);
    // The library opened last; null before.
    SceneLibrary* Scenes() { return scenes_.get(); }

    World world;
    Screen screen;
    InputSystem input{world};
    UiSystem ui{world, input, screen};
    PhysicsSystem physics{world};
    ScriptedPointer pointer;

private:
    std::unique_ptr<AudioDevice> audioDevice_;
    std::unique_ptr<AudioSystem> audio_;
    std::unique_ptr<SceneLibrary> scenes_;
};

} // namespace engine
