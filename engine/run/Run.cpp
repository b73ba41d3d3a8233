/*
 * Wires a world to its screen, scripted pointer and a silent audio device, so that a run works
 * before its owner plugs in anything else.
 */
#include "engine/run/Run.h"

#include "engine/audio/SilentAudioDevice.h"

namespace engine {

Run::Run(Screen size) : screen(size) {
    world.SetService<Screen>(&screen);
    input.SetSource(&pointer);
    UseAudio(std::make_unique<SilentAudioDevice>());
}

// Members go in reverse order of declaration: scenes, then the audio system, then its device, and
// the world they refer to last.
Run::~Run() = default;

AudioDevice& Run::UseAudio(std::unique_ptr<AudioDevice> device) {
    // The system lets go of the old device before it goes.
    audio_.reset();
    audioDevice_ = std::move(device);
    audio_ = std::make_unique<AudioSystem>(world, *audioDevice_);
    return *audioDevice_;
}

SceneLibrary& Run::OpenContent(const RunContext& context, const std::filesystem::path& content) {
    // A library returned by an earlier call is destroyed here, so references to it end.
    scenes_ = std::make_unique<SceneLibrary>(world, context, content);
    return *scenes_;
}

} // namespace engine
