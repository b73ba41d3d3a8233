/*
 * Swaps a level's placeholder pieces for pooled instances of their templates and starts the
 * entrances of blocks and portals. One table of member pointers drives both Describe, which
 * publishes the fields, and OnCreate, which walks the rows in table order. For a live placeholder
 * whose row has a template, OnCreate spawns at its pose, copies portal settings where the row asks
 * for them, retires the placeholder and hands the instance to Create. Create measures the piece
 * before any entrance moves it, and keeps the resting pose in start fields that the next piece
 * overwrites.
 */
#include "game/level/SpawnAllObjects.h"

#include <array>

#include "engine/core/World.h"
#include "game/beam/ManySides3D.h"
#include "game/beam/Portal3D.h"
#include "game/level/Entrance.h"
#include "game/level/GameObjectPool.h"

namespace game {

namespace {

// Ties two published names to two members of SpawnAllObjects, so that describing and spawning
// cannot disagree about which list belongs to which template. A new pair of members needs a row
// here, or it is neither published nor spawned, and the array's count must follow: 9 kinds in 4
// colours make the 36 rows.
struct Row {
    const char* templateName;
    // A pointer to member holds no object; `this->*row.templateObject` in OnCreate applies it to
    // the spawner at hand, which lets the table be constexpr.
    engine::Handle<engine::SceneObject> SpawnAllObjects::*templateObject;
    const char* listName;
    SpawnAllObjects::Placeholders SpawnAllObjects::*placeholders;
    bool portal; // the second end's pose and the accepted direction come from the placeholder
};

// In the order in which the lists are processed.
constexpr std::array<Row, 36> kRows{{
    {"reset_2_yellow", &SpawnAllObjects::reset_2_yellow, "resets_2_yellow", &SpawnAllObjects::resets_2_yellow, false},
    {"reset_2_green", &SpawnAllObjects::reset_2_green, "resets_2_green", &SpawnAllObjects::resets_2_green, false},
    {"reset_2_blue", &SpawnAllObjects::reset_2_blue, "resets_2_blue", &SpawnAllObjects::resets_2_blue, false},
    {"reset_2_red", &SpawnAllObjects::reset_2_red, "resets_2_red", &SpawnAllObjects::resets_2_red, false},
    {"reset_3_yellow", &SpawnAllObjects::reset_3_yellow, "resets_3_yellow", &SpawnAllObjects::resets_3_yellow, false},
    {"reset_3_green", &SpawnAllObjects::reset_3_green, "resets_3_green", &SpawnAllObjects::resets_3_green, false},
    {"reset_3_blue", &SpawnAllObjects::reset_3_blue, "resets_3_blue", &SpawnAllObjects::resets_3_blue, false},
    {"reset_3_red", &SpawnAllObjects::reset_3_red, "resets_3_red", &SpawnAllObjects::resets_3_red, false},
    {"reset_4_yellow", &SpawnAllObjects::reset_4_yellow, "resets_4_yellow", &SpawnAllObjects::resets_4_yellow, false},
    {"reset_4_green", &SpawnAllObjects::reset_4_green, "resets_4_green", &SpawnAllObjects::resets_4_green, false},
    {"reset_4_blue", &SpawnAllObjects::reset_4_blue, "resets_4_blue", &SpawnAllObjects::resets_4_blue, false},
    {"reset_4_red", &SpawnAllObjects::reset_4_red, "resets_4_red", &SpawnAllObjects::resets_4_red, false},
    {"portal_1_yellow", &SpawnAllObjects::portal_1_yellow, "portals_1_yellow", &SpawnAllObjects::portals_1_yellow, true},
    {"portal_1_green", &SpawnAllObjects::portal_1_green, "portals_1_green", &SpawnAllObjects::portals_1_green, true},
    {"portal_1_blue", &SpawnAllObjects::portal_1_blue, "portals_1_blue", &SpawnAllObjects::portals_1_blue, true},
    {"portal_1_red", &SpawnAllObjects::portal_1_red, "portals_1_red", &SpawnAllObjects::portals_1_red, true},
    {"portal_2_yellow_1", &SpawnAllObjects::portal_2_yellow_1, "portals_2_yellow_1", &SpawnAllObjects::portals_2_yellow_1, true},
    {"portal_2_green_1", &SpawnAllObjects::portal_2_green_1, "portals_2_green_1", &SpawnAllObjects::portals_2_green_1, true},
    {"portal_2_blue_1", &SpawnAllObjects::portal_2_blue_1, "portals_2_blue_1", &SpawnAllObjects::portals_2_blue_1, true},
    {"portal_2_red_1", &SpawnAllObjects::portal_2_red_1, "portals_2_red_1", &SpawnAllObjects::portals_2_red_1, true},
    {"portal_2_yellow", &SpawnAllObjects::portal_2_yellow, "portals_2_yellow", &SpawnAllObjects::portals_2_yellow, true},
    {"portal_2_green", &SpawnAllObjects::portal_2_green, "portals_2_green", &SpawnAllObjects::portals_2_green, true},
    {"portal_2_blue", &SpawnAllObjects::portal_2_blue, "portals_2_blue", &SpawnAllObjects::portals_2_blue, true},
    {"portal_2_red", &SpawnAllObjects::portal_2_red, "portals_2_red", &SpawnAllObjects::portals_2_red, true},
    {"portal_3_yellow", &SpawnAllObjects::portal_3_yellow, "portals_3_yellow", &SpawnAllObjects::portals_3_yellow, true},
    {"portal_3_green", &SpawnAllObjects::portal_3_green, "portals_3_green", &SpawnAllObjects::portals_3_green, true},
    {"portal_3_blue", &SpawnAllObjects::portal_3_blue, "portals_3_blue", &SpawnAllObjects::portals_3_blue, true},
    {"portal_3_red", &SpawnAllObjects::portal_3_red, "portals_3_red", &SpawnAllObjects::portals_3_red, true},
    {"portal_4_yellow", &SpawnAllObjects::portal_4_yellow, "portals_4_yellow", &SpawnAllObjects::portals_4_yellow, true},
    {"portal_4_green", &SpawnAllObjects::portal_4_green, "portals_4_green", &SpawnAllObjects::portals_4_green, true},
    {"portal_4_blue", &SpawnAllObjects::portal_4_blue, "portals_4_blue", &SpawnAllObjects::portals_4_blue, true},
    {"portal_4_red", &SpawnAllObjects::portal_4_red, "portals_4_red", &SpawnAllObjects::portals_4_red, true},
    {"button_yellow", &SpawnAllObjects::button_yellow, "buttons_yellow", &SpawnAllObjects::buttons_yellow, false},
    {"button_green", &SpawnAllObjects::button_green, "buttons_green", &SpawnAllObjects::buttons_green, false},
    {"button_blue", &SpawnAllObjects::button_blue, "buttons_blue", &SpawnAllObjects::buttons_blue, false},
    {"button_red", &SpawnAllObjects::button_red, "buttons_red", &SpawnAllObjects::buttons_red, false},
}};

// The placeholder goes at the end of the frame; until then it stays out of play, so that its
// collider and beams do not meet the piece that replaces it.
void Retire(engine::SceneObject& placeholder) {
    placeholder.SetActive(false);
    placeholder.GetWorld().Destroy(placeholder);
}

// Carries over what was set on the placeholder itself, since the instance is built from the shared
// template. The two parts are independent: the second end's pose needs a first child on both
// objects, the direction needs a Portal3D on both. Where either side lacks one, the instance keeps
// its own value.
void TakePortalSettings(const engine::SceneObject& placeholder, engine::SceneObject& instance) {
    if (placeholder.ChildCount() > 0 && instance.ChildCount() > 0) {
        engine::SceneObject& second = instance.Child(0);
        second.SetPosition(placeholder.Child(0).Position());
        second.SetRotation(placeholder.Child(0).Rotation());
    }
    const Portal3D* authored = placeholder.GetComponent<Portal3D>();
    Portal3D* spawned = instance.GetComponent<Portal3D>();
    if (authored && spawned) spawned->direction_input_main = authored->direction_input_main;
}

// Holes and outputs measured for the orientation the instance has now.
void Remeasure(BeamRelay& piece) {
    // Both lists are emptied first, so that nothing measured for another orientation or an earlier
    // use of a pooled piece stays beside the fresh results.
    piece.holes.clear();
    piece.direction_output.clear();
    piece.SetHolesAndDirection();
}

} // namespace

// Two passes over the table put the 36 template fields ahead of the 36 lists; within each group
// the fields follow the row order.
void SpawnAllObjects::Describe(engine::TypeBuilder<SpawnAllObjects>& type) {
    for (const Row& row : kRows) type.Field(row.templateName, row.templateObject);
    for (const Row& row : kRows) type.Field(row.listName, row.placeholders);
}

void SpawnAllObjects::OnCreate() {
    for (const Row& row : kRows) {
        // Looked up once for the whole row, as its placeholders share the template.
        const engine::SceneObject* templateObject = (this->*row.templateObject).Get();
        const Placeholders& placeholders = this->*row.placeholders;
        for (std::size_t i = 0; i < placeholders.size(); ++i) {
            engine::SceneObject* placeholder = placeholders[i].Get();
            // An empty handle is passed over. Without a template the placeholder is neither
            // replaced nor retired, so it stays in the scene as it was placed.
            if (!placeholder || !templateObject) continue;
            engine::SceneObject& instance =
                GameObjectPool::Spawn(*templateObject, placeholder->Position(), placeholder->Rotation());
            // The settings must be read before the placeholder is retired, and set before Create
            // measures the portal.
            if (row.portal) TakePortalSettings(*placeholder, instance);
            // Retiring comes before Create, so the placeholder is already inactive when the new
            // piece measures its holes and begins its entrance.
            Retire(*placeholder);
            Create(instance);
        }
    }
}

// The block test comes first, so a piece with both components would be treated as a block. A piece
// with neither, such as one without any beam component, is left just as it was spawned.
void SpawnAllObjects::Create(engine::SceneObject& tempObject) {
    engine::World& world = GetWorld();
    if (ManySides3D* block = tempObject.GetComponent<ManySides3D>()) {
        Remeasure(*block);
        // The resting position and scale are read before SpinIn and PlayEntrance start, because
        // these values are what the entrance is given to work from.
        startPos = tempObject.Position();
        startScale = tempObject.LocalScale();
        // Only blocks draw a style; portals always grow and so take nothing from the world's
        // random sequence. Adding or moving a draw here changes what later draws return.
        const int style = world.GetRandom().Range(0, kEntranceStyles);
        // The block also spins into its orientation, as the floor cells do; holes were measured
        // before, for the orientation it comes back to.
        startRotate = tempObject.LocalEulerAngles();
        SpinIn(tempObject, startRotate);
        PlayEntrance(tempObject, style, startPos, startScale);
    } else if (Portal3D* pair = tempObject.GetComponent<Portal3D>()) {
        // As with blocks, measuring precedes the entrance, so the holes belong to the portal's
        // resting pose and not to a moment of its growth.
        Remeasure(*pair);
        startPos = tempObject.Position();
        startScale = tempObject.LocalScale();
        PlayEntrance(tempObject, kGrowStyle, startPos, startScale);
    }
}

} // namespace game
