#pragma once
// The clips of a level's events, beside the level controller on the main camera. Each sound
// plays once on a sound object taken from the level's pool at the camera, which goes back to the
// pool two seconds later and so cuts off a longer clip.
#include <string_view>
#include <vector>

#include "engine/audio/AudioClipRef.h"
#include "engine/core/SceneObject.h"
#include "game/control/LevelSound.h"

namespace game {

class SoundBank : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "SoundBank";
    static constexpr float kSoundLifetime = 2.0f;

    engine::AudioClipRef cellCovered;
    engine::AudioClipRef rotateButtonTap;
    engine::AudioClipRef colourButtonTap;
    std::vector<engine::AudioClipRef> endJingles; // one is picked for each ending
    engine::AudioClipRef pickUp;
    engine::AudioClipRef drop;
    engine::AudioClipRef turn;
    std::vector<engine::AudioClipRef> recolour; // one is picked each time
    engine::AudioClipRef hint;
    engine::AudioClipRef targetLit;
    engine::AudioClipRef refused;
    engine::Handle<engine::SceneObject> soundObject; // the template of the pooled sound objects

    static void Describe(engine::TypeBuilder<SoundBank>& type) {
        type.Field("cellCovered", &SoundBank::cellCovered)
            .Field("rotateButtonTap", &SoundBank::rotateButtonTap)
            .Field("colourButtonTap", &SoundBank::colourButtonTap)
            .Field("endJingles", &SoundBank::endJingles)
            .Field("pickUp", &SoundBank::pickUp)
            .Field("drop", &SoundBank::drop)
            .Field("turn", &SoundBank::turn)
            .Field("recolour", &SoundBank::recolour)
            .Field("hint", &SoundBank::hint)
            .Field("targetLit", &SoundBank::targetLit)
            .Field("refused", &SoundBank::refused)
            .Field("soundObject", &SoundBank::soundObject);
    }

    // A list plays one entry by list pick, and nothing while empty.
    void Play(LevelSound sound);
    void Play(engine::AudioClipRef clip);

protected:
    void OnCreate() override;

private:
    void PlayOneOf(const std::vector<engine::AudioClipRef>& clips);
};

} // namespace game
