#pragma once
// A level around a board: the level controller and its sound bank on the main camera, with the
// panels pieces look at ("Next", "End"), a pool set up as the level loader sets up a level's
// (rings of the given piece templates, none for sound objects), the "EndComp" group of targets,
// and an audio device in the run that counts what is played.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/SilentAudioDevice.h"
#include "game/beam/Target.h"
#include "game/control/LevelController.h"
#include "game/control/SoundBank.h"
#include "game/world/ObjectPool.h"
#include "game/world/PieceCatalogue.h"
#include "tests/support/BeamFixtures.h"

namespace beamtest {

// Keeps time as the headless device does, and counts the plays of each clip by name.
class CountingAudioDevice : public engine::AudioDevice {
public:
    std::map<std::string, int> plays;

    engine::AudioFormat Format() const override { return silent_.Format(); }
    engine::PlayHandle Play(const engine::AudioClip& clip, float volume) override {
        ++plays[clip.Name()];
        return silent_.Play(clip, volume);
    }
    bool IsPlaying(engine::PlayHandle handle) const override { return silent_.IsPlaying(handle); }
    void Stop(engine::PlayHandle handle) override { silent_.Stop(handle); }
    void SetVolume(engine::PlayHandle handle, float volume) override { silent_.SetVolume(handle, volume); }
    float Volume(engine::PlayHandle handle) const override { return silent_.Volume(handle); }
    void Advance(double seconds) override { silent_.Advance(seconds); }

private:
    engine::SilentAudioDevice silent_;
};

struct LevelBoard : Board {
    CountingAudioDevice& device =
        static_cast<CountingAudioDevice&>(UseAudio(std::make_unique<CountingAudioDevice>()));
    engine::AudioClip endSound = Clip("end");
    std::vector<engine::AudioClip> changeColour = {Clip("change0"), Clip("change1"), Clip("never")};

    int Plays(const std::string& clip) const {
        auto found = device.plays.find(clip);
        return found == device.plays.end() ? 0 : found->second;
    }
    int ChangeClips() const { return Plays("change0") + Plays("change1") + Plays("never"); }

private:
    engine::AudioClip Clip(std::string name) const {
        return engine::AudioClip(std::move(name), device.Format(), std::vector<std::int16_t>(4800, 100));
    }
};

// The controller, its sound bank, its panels and the pool, inside a Build: `templates` get a ring
// each, as many instances as a level keeps spare for colour swaps.
game::LevelController& PlaceLevelController(engine::World& world, LevelBoard& board,
                                            const std::vector<const engine::SceneObject*>& templates = {});

// The target of `colour` under "EndComp".
game::Target& PlaceTarget(engine::World& world, glm::vec3 at, std::string_view colour);

inline glm::vec4 Indicator(const game::Target& target) {
    return target.indicator->color;
}

} // namespace beamtest
