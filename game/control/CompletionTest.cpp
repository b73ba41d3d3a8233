#include "game/control/CompletionTest.h"

#include "engine/core/World.h"

namespace game {

namespace {

void AddIndicators(const engine::SceneObject* group,
                   std::vector<engine::Handle<engine::SpriteRenderer>>& into) {
    if (!group) return;
    for (std::size_t i = 0; i < group->ChildCount(); ++i) {
        const engine::SceneObject& element = group->Child(i);
        if (element.ChildCount() > 0)
            into.emplace_back(element.Child(0).GetComponent<engine::SpriteRenderer>());
    }
}

} // namespace

void CompletionTest::Prepare(const engine::World& world) {
    finishControl = world.Find("Next");
    if (finishControl) finishControl->SetActive(false);
    indicators.clear();
    AddIndicators(world.Find("EndComp"), indicators);
    AddIndicators(world.Find("MustButtons"), indicators);
}

void CompletionTest::Run() {
    bool solved = true;
    for (const auto& indicator : indicators) {
        if (!indicator || indicator->color != glm::vec4(1.0f)) {
            solved = false;
            break;
        }
    }
    if (finishControl) finishControl->SetActive(solved);
    if (mover) mover->SetEnabled(!solved);
}

} // namespace game
