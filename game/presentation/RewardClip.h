#pragma once
// The short clip that the local rewarded-video service plays: beams of the four colours run
// into a prism and out of it, a countdown runs to zero, then a close control appears. It is drawn
// over the running scene, on a canvas of its own above the scene's.
#include <string_view>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

class RewardClip : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "RewardClip";

    float length = 5.0f; // seconds before the close control appears
    engine::Handle<engine::Text> countdown;
    engine::Handle<engine::SceneObject> closeControl;
    // Beams grow to their authored width one after another, then pulse.
    std::vector<engine::Handle<engine::RectTransform>> beams;
    engine::Handle<engine::RectTransform> progress; // a bar filling over the clip's length
    engine::Handle<engine::AudioSource> sound;

    static void Describe(engine::TypeBuilder<RewardClip>& type) {
        type.Field("length", &RewardClip::length)
            .Field("countdown", &RewardClip::countdown)
            .Field("closeControl", &RewardClip::closeControl)
            .Field("beams", &RewardClip::beams)
            .Field("progress", &RewardClip::progress)
            .Field("sound", &RewardClip::sound)
            .Operation("Close", &RewardClip::Close);
    }

    // The player closes the clip; before its end it earns nothing.
    void Close();

protected:
    void OnCreate() override;
    void OnStep() override;

private:
    void Draw();

    float elapsed_ = 0.0f;
    std::vector<float> beamWidths_;
    float progressWidth_ = 0.0f;
};

} // namespace game
