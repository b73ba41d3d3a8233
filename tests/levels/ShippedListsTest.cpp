// Lists that the game picks from never pick their last entry; the shipped ones author it twice,
// so that every clip, track and colour they hold can come up.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include <nlohmann/json.hpp>

#include "tests/support/GameContext.h"

namespace {

struct PickedList {
    const char* scene;
    const char* component;
    const char* field;
};

nlohmann::json FieldOf(const PickedList& list) {
    std::ifstream in(support::kShippedContent / list.scene);
    const nlohmann::json scene = nlohmann::json::parse(in);
    for (const auto& object : scene["objects"])
        for (const auto& component : object.value("components", nlohmann::json::array()))
            if (component["type"] == list.component) return component["fields"][list.field];
    return nullptr;
}

TEST(ShippedLists, EveryEntryOfAPickedListCanBePicked) {
    for (const PickedList& list : {PickedList{"scenes/LevelBase.json", "SoundBank", "endJingles"},
                                   PickedList{"scenes/LevelBase.json", "SoundBank", "recolour"},
                                   PickedList{"scenes/LevelBase.json", "LevelController", "lightColours"},
                                   PickedList{"scenes/Main.json", "MusicPlayer", "tracks"}}) {
        nlohmann::json entries = FieldOf(list);
        ASSERT_TRUE(entries.is_array()) << list.component << "." << list.field;
        if (entries.size() < 2) continue;
        EXPECT_NE(std::find(entries.begin(), entries.end() - 1, entries.back()), entries.end() - 1)
            << list.component << "." << list.field << ": the last entry can never play";
    }
}

} // namespace
