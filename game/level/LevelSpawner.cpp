#include "game/level/LevelSpawner.h"

#include <array>

#include "engine/core/World.h"
#include "game/beam/Portal.h"
#include "game/beam/RelayBlock.h"
#include "game/level/Entrance.h"
#include "game/world/ObjectPool.h"

namespace game {

namespace {

struct Row {
    const char* templateName;
    engine::Handle<engine::SceneObject> LevelSpawner::*templateObject;
    const char* listName;
    LevelSpawner::Placeholders LevelSpawner::*placeholders;
    bool portal; // the second end's pose and the accepted direction come from the placeholder
};

// In the order in which the lists are processed.
constexpr std::array<Row, 36> kRows{{
    {"reset_2_yellow", &LevelSpawner::reset_2_yellow, "resets_2_yellow", &LevelSpawner::resets_2_yellow,
     false},
    {"reset_2_green", &LevelSpawner::reset_2_green, "resets_2_green", &LevelSpawner::resets_2_green, false},
    {"reset_2_blue", &LevelSpawner::reset_2_blue, "resets_2_blue", &LevelSpawner::resets_2_blue, false},
    {"reset_2_red", &LevelSpawner::reset_2_red, "resets_2_red", &LevelSpawner::resets_2_red, false},
    {"reset_3_yellow", &LevelSpawner::reset_3_yellow, "resets_3_yellow", &LevelSpawner::resets_3_yellow,
     false},
    {"reset_3_green", &LevelSpawner::reset_3_green, "resets_3_green", &LevelSpawner::resets_3_green, false},
    {"reset_3_blue", &LevelSpawner::reset_3_blue, "resets_3_blue", &LevelSpawner::resets_3_blue, false},
    {"reset_3_red", &LevelSpawner::reset_3_red, "resets_3_red", &LevelSpawner::resets_3_red, false},
    {"reset_4_yellow", &LevelSpawner::reset_4_yellow, "resets_4_yellow", &LevelSpawner::resets_4_yellow,
     false},
    {"reset_4_green", &LevelSpawner::reset_4_green, "resets_4_green", &LevelSpawner::resets_4_green, false},
    {"reset_4_blue", &LevelSpawner::reset_4_blue, "resets_4_blue", &LevelSpawner::resets_4_blue, false},
    {"reset_4_red", &LevelSpawner::reset_4_red, "resets_4_red", &LevelSpawner::resets_4_red, false},
    {"portal_1_yellow", &LevelSpawner::portal_1_yellow, "portals_1_yellow", &LevelSpawner::portals_1_yellow,
     true},
    {"portal_1_green", &LevelSpawner::portal_1_green, "portals_1_green", &LevelSpawner::portals_1_green,
     true},
    {"portal_1_blue", &LevelSpawner::portal_1_blue, "portals_1_blue", &LevelSpawner::portals_1_blue, true},
    {"portal_1_red", &LevelSpawner::portal_1_red, "portals_1_red", &LevelSpawner::portals_1_red, true},
    {"portal_2_yellow_1", &LevelSpawner::portal_2_yellow_1, "portals_2_yellow_1",
     &LevelSpawner::portals_2_yellow_1, true},
    {"portal_2_green_1", &LevelSpawner::portal_2_green_1, "portals_2_green_1",
     &LevelSpawner::portals_2_green_1, true},
    {"portal_2_blue_1", &LevelSpawner::portal_2_blue_1, "portals_2_blue_1", &LevelSpawner::portals_2_blue_1,
     true},
    {"portal_2_red_1", &LevelSpawner::portal_2_red_1, "portals_2_red_1", &LevelSpawner::portals_2_red_1,
     true},
    {"portal_2_yellow", &LevelSpawner::portal_2_yellow, "portals_2_yellow", &LevelSpawner::portals_2_yellow,
     true},
    {"portal_2_green", &LevelSpawner::portal_2_green, "portals_2_green", &LevelSpawner::portals_2_green,
     true},
    {"portal_2_blue", &LevelSpawner::portal_2_blue, "portals_2_blue", &LevelSpawner::portals_2_blue, true},
    {"portal_2_red", &LevelSpawner::portal_2_red, "portals_2_red", &LevelSpawner::portals_2_red, true},
    {"portal_3_yellow", &LevelSpawner::portal_3_yellow, "portals_3_yellow", &LevelSpawner::portals_3_yellow,
     true},
    {"portal_3_green", &LevelSpawner::portal_3_green, "portals_3_green", &LevelSpawner::portals_3_green,
     true},
    {"portal_3_blue", &LevelSpawner::portal_3_blue, "portals_3_blue", &LevelSpawner::portals_3_blue, true},
    {"portal_3_red", &LevelSpawner::portal_3_red, "portals_3_red", &LevelSpawner::portals_3_red, true},
    {"portal_4_yellow", &LevelSpawner::portal_4_yellow, "portals_4_yellow", &LevelSpawner::portals_4_yellow,
     true},
    {"portal_4_green", &LevelSpawner::portal_4_green, "portals_4_green", &LevelSpawner::portals_4_green,
     true},
    {"portal_4_blue", &LevelSpawner::portal_4_blue, "portals_4_blue", &LevelSpawner::portals_4_blue, true},
    {"portal_4_red", &LevelSpawner::portal_4_red, "portals_4_red", &LevelSpawner::portals_4_red, true},
    {"button_yellow", &LevelSpawner::button_yellow, "buttons_yellow", &LevelSpawner::buttons_yellow, false},
    {"button_green", &LevelSpawner::button_green, "buttons_green", &LevelSpawner::buttons_green, false},
    {"button_blue", &LevelSpawner::button_blue, "buttons_blue", &LevelSpawner::buttons_blue, false},
    {"button_red", &LevelSpawner::button_red, "buttons_red", &LevelSpawner::buttons_red, false},
}};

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
    if (authored && spawned) spawned->direction_input_main = authored->direction_input_main;
}

// Holes and outputs measured for the orientation the instance has now.
void Remeasure(BeamRelay& piece) {
    piece.holes.clear();
    piece.direction_output.clear();
    piece.SetHolesAndDirection();
}

} // namespace

void LevelSpawner::Describe(engine::TypeBuilder<LevelSpawner>& type) {
    for (const Row& row : kRows)
        type.Field(row.templateName, row.templateObject);
    for (const Row& row : kRows)
        type.Field(row.listName, row.placeholders);
}

void LevelSpawner::OnCreate() {
    for (const Row& row : kRows) {
        const engine::SceneObject* templateObject = (this->*row.templateObject).Get();
        const Placeholders& placeholders = this->*row.placeholders;
        for (std::size_t i = 0; i < placeholders.size(); ++i) {
            engine::SceneObject* placeholder = placeholders[i].Get();
            if (!placeholder || !templateObject) continue;
            engine::SceneObject& instance =
                ObjectPool::Spawn(*templateObject, placeholder->Position(), placeholder->Rotation());
            if (row.portal) TakePortalSettings(*placeholder, instance);
            Retire(*placeholder);
            Create(instance);
        }
    }
}

void LevelSpawner::Create(engine::SceneObject& tempObject) {
    engine::World& world = GetWorld();
    if (RelayBlock* block = tempObject.GetComponent<RelayBlock>()) {
        Remeasure(*block);
        startPos = tempObject.Position();
        startScale = tempObject.LocalScale();
        const int style = world.GetRandom().Range(0, kEntranceStyles);
        // The block also spins into its orientation, as the floor cells do; holes were measured
        // before, for the orientation it comes back to.
        startRotate = tempObject.LocalEulerAngles();
        SpinIn(tempObject, startRotate);
        PlayEntrance(tempObject, style, startPos, startScale);
    } else if (Portal* pair = tempObject.GetComponent<Portal>()) {
        Remeasure(*pair);
        startPos = tempObject.Position();
        startScale = tempObject.LocalScale();
        PlayEntrance(tempObject, kGrowStyle, startPos, startScale);
    }
}

} // namespace game
