/*
 * Fades a text's colour towards a randomly picked target and picks again whenever the timer runs
 * out. OnCreate switches the component off when the list or the text is missing, which lets Pick
 * and OnStep go without checks.
 */
#include "game/presentation/TitleColours.h"

#include "engine/core/World.h"
#include "game/world/ListPick.h"

namespace game {

glm::vec4 TitleColours::Pick() {
    return colors[PickIndex(GetWorld().GetRandom(), colors.size())];
}

void TitleColours::OnCreate() {
    title = engine::Handle<engine::Text>(Owner().GetComponent<engine::Text>());
    if (colors.empty() || !title) {
        SetEnabled(false);
        return;
    }
    title->color = Pick();
    target = Pick();
}

void TitleColours::OnStep() {
    if (timer >= 0.0f) {
        timer -= GetWorld().DeltaTime();
        // Closes a share of the remaining gap, so it slows near the target: at 60 frames per
        // second, 3 s cover about 42% of the way.
        title->color += kDrift * (target - title->color);
    } else {
        timer = kHold;
        target = Pick();
    }
}

} // namespace game
