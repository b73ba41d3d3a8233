#include "game/level/LevelSpawner.h"

#include "engine/core/World.h"
#include "game/beam/Portal.h"
#include "game/beam/RelayBlock.h"
#include "game/level/Entrance.h"
#include "game/world/ObjectPool.h"

namespace game {

namespace {

// The placeholder goes at the end of the frame; until then it stays out of play, so that its
// collider and beams do not meet the piece that replaces it.
void Retire(engine::SceneObject& placeholder) {
    placeholder.SetActive(false);
    placeholder.GetWorld().Destroy(placeholder);
}

void TakePortalSettings(const engine::SceneObject& placeholder, engine::SceneObject& instance) {
    if (placeholder.ChildCount() > 0 && instance.ChildCount() > 0) {
        engine::SceneObject& second = instance.Child(0);
        second.SetPosition(placeholder.Child(0).Position());
        second.SetRotation(placeholder.Child(0).Rotation());
    }
    const Portal* authored = placeholder.GetComponent<Portal>();
    Portal* spawned = instance.GetComponent<Portal>();
    if (authored && spawned) spawned->entryDirection = authored->entryDirection;
}

} // namespace

void LevelSpawner::OnCreate() {
    for (std::size_t kind = 0; kind <= kButtonKind; ++kind) {
        // The second end's pose and the accepted direction come from a portal's placeholder.
        const bool portal = kind < kButtonKind && kPieceKinds[kind].family == Family::Portal;
        for (std::size_t colour : ColoursInSpawnOrder()) {
            const Row& row = rows[Index(kind, kColours[colour])];
            const engine::SceneObject* templateObject = row.templateObject.Get();
            for (std::size_t i = 0; i < row.placeholders.size(); ++i) {
                engine::SceneObject* placeholder = row.placeholders[i].Get();
                if (!placeholder || !templateObject) continue;
                engine::SceneObject& instance =
                    ObjectPool::Spawn(*templateObject, placeholder->Position(), placeholder->Rotation());
                if (portal) TakePortalSettings(*placeholder, instance);
                Retire(*placeholder);
                Create(instance);
            }
        }
    }
}

void LevelSpawner::Create(engine::SceneObject& instance) {
    engine::World& world = GetWorld();
    if (RelayBlock* block = instance.GetComponent<RelayBlock>()) {
        block->SetHolesAndDirection(); // for the orientation the instance has now
        startPosition = instance.Position();
        startScale = instance.LocalScale();
        const int style = world.GetRandom().Range(0, kEntranceStyles);
        // The block also spins into its orientation, as the floor cells do; holes were measured
        // before, for the orientation it comes back to.
        startAngles = instance.LocalEulerAngles();
        SpinIn(instance, startAngles);
        PlayEntrance(instance, style, startPosition, startScale);
    } else if (Portal* pair = instance.GetComponent<Portal>()) {
        pair->SetHolesAndDirection();
        startPosition = instance.Position();
        startScale = instance.LocalScale();
        PlayEntrance(instance, kGrowStyle, startPosition, startScale);
    }
}

} // namespace game
