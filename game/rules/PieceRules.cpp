/*
 * Turns beam directions by looking up their renamed words in kDirections and going back to row
 * indices, and applies a tap to a button in place.
 */
#include "game/rules/PieceRules.h"

#include "game/world/Directions.h"
#include "game/world/PieceCatalogue.h"

namespace game {

int TravelIndex(std::string_view word) {
    for (std::size_t i = 0; i < kDirections.size(); ++i)
        if (kDirections[i].travel == word) return static_cast<int>(i);
    return -1;
}

// `travel` must be a row index, 0 to 3: forward, 0 ("down") is renamed "right" and gives 3.
int Turned(int travel, bool back) {
    const Direction& entry = kDirections[static_cast<std::size_t>(travel)];
    return TravelIndex(back ? entry.back : entry.forward);
}

Ways TurnedWays(Ways ways, bool back) {
    Ways turned = 0;
    for (int d = 0; d < 4; ++d)
        if (ways & (1 << d)) turned = static_cast<Ways>(turned | (1 << Turned(d, back)));
    return turned;
}

bool Tap(RuleButton& button) {
    if (button.rotate) {
        button.back = !button.back;
        return true;
    }
    if (button.spent) return false;
    button.colour = static_cast<std::uint8_t>((button.colour + 1) % kColours.size());
    return true;
}

} // namespace game
