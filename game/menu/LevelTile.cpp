/*
 * Draws one level tile from what the store holds under that level's keys. OnCreate takes the level
 * number from the object's name, derives the state from the completion marks, then fills the
 * children that have something to show. WriteStateLabel can run again later on its own, because it
 * reads both state and language afresh.
 */
#include "game/menu/LevelTile.h"

#include <charconv>

#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/menu/FixedTexts.h"
#include "game/menu/Language.h"
#include "game/menu/LanguageChoice.h"
#include "game/menu/Statistics.h"
#include "game/world/StoreKeys.h"

namespace game {

namespace {

constexpr std::size_t kSecondImage = 0, kTitle = 1, kTime = 5, kHints = 6, kAttempts = 7, kStateLabel = 8;

engine::Text* ChildText(engine::SceneObject& tile, std::size_t index) {
    return index < tile.ChildCount() ? tile.Child(index).GetComponent<engine::Text>() : nullptr;
}

// A child that is missing or carries no Text is skipped without effect.
void Write(engine::SceneObject& tile, std::size_t index, std::string_view text) {
    if (engine::Text* label = ChildText(tile, index)) label->text = text;
}

FixedText LabelOf(LevelTile::State state) {
    switch (state) {
    case LevelTile::State::Completed:
        return FixedText::TileCompleted;
    case LevelTile::State::Open:
        return FixedText::TileNotCompleted;
    case LevelTile::State::NotOpened:
        break;
    }
    return FixedText::TileNotOpened;
}

} // namespace

// Completion is tested first, so a completed level stays completed whatever its predecessor says.
// With levels 1 and 2 completed, 3 is open and 4 is not opened.
LevelTile::State LevelTile::StateOf(const engine::KeyValueStore& store, int level) {
    if (store.GetString(key::PerLevel(key::LevelCompleted, level)) == stored::Yes) return State::Completed;
    if (level == 1 || store.GetString(key::PerLevel(key::LevelCompleted, level - 1)) == stored::Yes)
        return State::Open;
    return State::NotOpened;
}

glm::vec4 LevelTile::ColourOf(State state) {
    switch (state) {
    case State::Completed:
        return kCompletedColour;
    case State::Open:
        return kOpenColour;
    case State::NotOpened:
        break;
    }
    return kNotOpenedColour;
}

void LevelTile::OnCreate() {
    engine::SceneObject& tile = Owner();
    engine::World& world = GetWorld();
    const engine::KeyValueStore& store = world.Store();
    tileImage = tile.GetComponent<engine::Image>();
    if (tile.ChildCount() > kSecondImage) innerImage = tile.Child(kSecondImage).GetComponent<engine::Image>();
    // Each image makes its own draw, so the two may show different sprites.
    for (engine::Handle<engine::Image>* image : {&tileImage, &innerImage})
        if (*image) (*image)->sprite = world.GetRandom().Range(0, 100) < 50 ? firstSprite : secondSprite;

    name = tile.GetName();
    // "level_12" gives "12". A name no longer than the prefix gives an empty number, which
    // WriteStateLabel takes as not created.
    number = name.size() > key::LevelCompleted.size() ? name.substr(key::LevelCompleted.size()) : "";
    int level = 0;
    // Text that is not a number leaves level at 0.
    std::from_chars(number.data(), number.data() + number.size(), level);
    // A star, of our own, for a level first solved in par moves with no hint.
    const bool star = store.GetInt(key::PerLevel(key::LevelStar, level)) == 1;
    Write(tile, kTitle,
          std::string(FixedTextFor(FixedText::TileTitle, Language::English)) + number + (star ? " ★" : ""));

    const State state = StateOf(store, level);
    const glm::vec4 colour = ColourOf(state);
    // Only the images are dimmed on a locked tile; the state label below keeps the state's own
    // colour.
    for (engine::Handle<engine::Image>* image : {&tileImage, &innerImage})
        if (*image) (*image)->color = state == State::NotOpened ? kLockedLook : colour;
    WriteStateLabel();
    if (engine::Text* label = ChildText(tile, kStateLabel)) label->color = colour;

    const int hints = store.GetInt(key::PerLevel(key::LevelHints, level));
    const int attempts = store.GetInt(key::PerLevel(key::LevelAttempts, level));
    // A completed level shows even a zero here, while for other levels a zero leaves the child's
    // authored text in place.
    if (state == State::Completed || hints > 0) Write(tile, kHints, std::to_string(hints));
    if (state == State::Completed || attempts >= 1) Write(tile, kAttempts, std::to_string(attempts));
    time = store.GetFloat(key::PerLevel(key::LevelTime, level));
    if (time > 0.0f) Write(tile, kTime, TileTime(time));
}

void LevelTile::WriteStateLabel() {
    if (number.empty()) return; // not created yet: it writes its label when it is
    const engine::KeyValueStore& store = GetWorld().Store();
    int level = 0;
    std::from_chars(number.data(), number.data() + number.size(), level);
    Write(Owner(), kStateLabel, FixedTextFor(LabelOf(StateOf(store, level)), LanguageNow(store)));
}

} // namespace game
