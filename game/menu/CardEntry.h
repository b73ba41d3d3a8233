#pragma once
// One card of the "How to play" page: its mechanic, the first level of the build that teaches it,
// and whether it also shows the drag gesture. Its children hold the card's translated texts.
#include <string>
#include <string_view>

#include "engine/core/SceneObject.h"

namespace game {

class CardEntry : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "CardEntry";

    std::string mechanic; // a word of a level's "teaches:" line
    // A store from before the cards counts a card as met once this level was entered.
    int firstLevel = 0;
    bool gesture = false;

    static void Describe(engine::TypeBuilder<CardEntry>& type) {
        type.Field("mechanic", &CardEntry::mechanic)
            .Field("firstLevel", &CardEntry::firstLevel)
            .Field("gesture", &CardEntry::gesture);
    }
};

} // namespace game
