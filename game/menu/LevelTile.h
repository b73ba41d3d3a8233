#pragma once
// One level's tile on a page of the level selection. Its object's name is the level's store key,
// "level_" followed by the level number, from which it takes the number. At creation it shows
// the level's title, whether it is completed, open or not yet opened (by colour and label), its
// stored time, hints and attempts; its state label is written again when the player chooses
// another language. A tile not yet opened is drawn dimmed; a tap on it lets the main
// menu say why it is locked.
//
// Children by index: 0 a second image, 1 the title, 5 the time, 6 the hints, 7 the attempts,
// 8 the state label.
#include <string>
#include <string_view>

#include "engine/store/KeyValueStore.h"
#include "engine/ui/Image.h"

namespace game {

class LevelTile : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "LevelTile";

    enum class State { Completed, Open, NotOpened };
    static constexpr glm::vec4 kCompletedColour{0.6784f, 1.0f, 0.6784f, 1.0f};
    static constexpr glm::vec4 kOpenColour{0.5f, 0.7843f, 1.0f, 1.0f};
    static constexpr glm::vec4 kNotOpenedColour{1.0f, 0.6784f, 0.6784f, 1.0f};
    // A locked tile still takes a tap, to say why it is locked, and looks as a disabled control.
    static constexpr glm::vec4 kLockedLook{0.63f, 0.485f, 0.485f, 0.6f};

    std::string name;        // the tile's store key
    std::string number;      // the level number as text
    float time = 0.0f;       // the stored time
    std::string firstSprite; // each image shows one of the two, drawn at random
    std::string secondSprite;
    engine::Handle<engine::Image> tileImage;
    engine::Handle<engine::Image> innerImage;

    static void Describe(engine::TypeBuilder<LevelTile>& type) {
        type.Field("firstSprite", &LevelTile::firstSprite).Field("secondSprite", &LevelTile::secondSprite);
    }

    // The state of level `level` in the store: level 1 is always open.
    static State StateOf(const engine::KeyValueStore& store, int level);
    static glm::vec4 ColourOf(State state);

    // The state label in the language now.
    void WriteStateLabel();

protected:
    void OnCreate() override;
};

} // namespace game
