/*
 * Only the text's colour changes and its object stays active; without the canvas, a child or a
 * text component nothing happens.
 */
#include "game/presentation/HiddenFpsText.h"

#include "engine/core/World.h"
#include "engine/ui/Text.h"

namespace game {

void HiddenFpsText::OnCreate() {
    engine::SceneObject* canvas = GetWorld().Find(kCanvas);
    if (!canvas || canvas->ChildCount() == 0) return;
    if (auto* text = canvas->Child(0).GetComponent<engine::Text>())
        text->color = glm::vec4(1.0f, 1.0f, 1.0f, 0.0f);
}

} // namespace game
