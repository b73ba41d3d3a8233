/*
 * Builds a playable level for tests and turns world points into pointer input for it. Level,
 * called inside a Build, places the controller, its sounds, the camera and the markers; the free
 * functions add floor cells and buttons copied from shipped templates. After that, Press, MoveTo
 * and Release project a point through the main camera, script the pointer and step one frame, so
 * the level has to be built before the first of them.
 */
#include "tests/game/interaction/PlayBoard.h"

#include <cmath>

#include "engine/physics/BoxCollider.h"
#include "game/world/PieceCatalogue.h"
#include "game/world/Tags.h"

namespace playtest {

namespace {

// Pieces are 0.8 wide, the trigger volumes of landing places 0.9 wide and 0.3 high.
constexpr float kRimInset = 0.44f;
constexpr float kRimHeight = 0.29f;

// Moves a coordinate 0.44 back toward the middle: between a piece's half width of 0.4 and the
// trigger's 0.45, so the point is on the trigger but beside the piece. Column 3 gives 2.56; zero
// takes the second branch and gives 0.44.
float TowardMiddle(float along) {
    return along > 0.0f ? along - kRimInset : along + kRimInset;
}

engine::SceneObject& Place(engine::World& world, const std::string& templateName, float col, float row) {
    const engine::SceneObject& prototype = support::ShippedContent::Template(world, templateName);
    return world.Instantiate(prototype, Floor(col, row), prototype.Rotation());
}

} // namespace

glm::vec3 Rim(float col, float row) {
    return kMiddle + glm::vec3(TowardMiddle(col), kRimHeight, TowardMiddle(row));
}

PlayBoard::PlayBoard() {
    // Level picks these clips by index, so the order here must match it.
    for (const char* name : {"ghost_up", "ghost_down", "change_color_button", "change_rotate_button",
                             "change_rotate", "button_floar"})
        clips.emplace_back(name, device.Format(), std::vector<std::int16_t>(480, 100));
}

game::PieceMover& PlayBoard::Level(engine::World& w,
                                   const std::vector<const engine::SceneObject*>& templates) {
    engine::SceneObject& camera = beamtest::PlaceLevelController(w, *this, templates).Owner();
    auto& sounds = *camera.GetComponent<game::SoundBank>();
    // The sound bank gets addresses of vector elements, so clips must not grow or go away while
    // the level uses them.
    sounds.pickUp = {&clips[0]};
    sounds.drop = {&clips[1]};
    sounds.colourButtonTap = {&clips[2]};
    sounds.rotateButtonTap = {&clips[3]};
    sounds.turn = {&clips[4]};
    sounds.cellCovered = {&clips[5]};
    camera.SetPosition(kMiddle + glm::vec3(0.0f, 12.0f, 0.0f));
    camera.SetLocalEulerAngles({90.0f, 0.0f, 0.0f}); // looking straight down, +x to the right
    camera.AddComponent<engine::Camera>();
    // The markers float over the board with solid boxes: the mover's ray must pass through them.
    for (const char* name : {"Ghost", "Ghost_start"}) {
        engine::SceneObject& marker = w.CreateObject(name);
        marker.SetPosition(Spot(0, 0) + glm::vec3(0.0f, 0.7f, 0.0f));
        marker.AddComponent<engine::BoxCollider>().size = glm::vec3(0.9f);
    }
    return camera.AddComponent<game::PieceMover>();
}

// Works only once Level has added the main camera; the projection's depth is dropped.
glm::vec2 PlayBoard::ScreenOf(glm::vec3 at) const {
    const engine::Camera* camera = engine::Camera::Main(world);
    return glm::vec2(camera->WorldToScreenPoint(at, screen));
}

void PlayBoard::Press(glm::vec3 at) {
    // The pointer is set before the step so that this very frame sees the press.
    pointer.Press(ScreenOf(at));
    harness.Step();
}

void PlayBoard::MoveTo(glm::vec3 at) {
    pointer.Move(ScreenOf(at));
    harness.Step();
}

void PlayBoard::Release(glm::vec3 at) {
    pointer.Release(ScreenOf(at));
    harness.Step();
}

void PlayBoard::Drag(glm::vec3 from, glm::vec3 to) {
    Press(from);
    MoveTo(to);
    Release(to);
}

engine::SceneObject* PlayBoard::Marker(std::string_view name) const {
    engine::SceneObject* found = nullptr;
    world.ForEachObject([&](engine::SceneObject& object) {
        // Keeps the first match of the walk; with no match the result stays null.
        if (!found && object.GetName() == name) found = &object;
    });
    return found;
}

game::FloorDetector& FloorCell(engine::World& world, float col, float row) {
    return *Place(world, std::string(game::kFloorTemplate), col, row).GetComponent<game::FloorDetector>();
}

game::RequiredCell& RequiredFloorCell(engine::World& world, float col, float row) {
    // Find sees shown objects only, and nothing is shown until the scene has loaded.
    engine::SceneObject* group = nullptr;
    world.ForEachObject([&](engine::SceneObject& object) {
        if (!group && object.GetName() == "MustButtons") group = &object;
    });
    // The first required cell creates the group and later ones join it.
    if (!group) group = &world.CreateObject("MustButtons");
    engine::SceneObject& cell = Place(world, std::string(game::kRequiredFloorTemplate), col, row);
    cell.SetParent(group);
    return *cell.GetComponent<game::RequiredCell>();
}

game::ColourButton& ChangeButton(engine::World& world, std::string_view colour, float col, float row) {
    return *Place(world, game::ColourButtonTemplateName(*game::FindColour(colour)), col, row)
                .GetComponent<game::ColourButton>();
}

game::RotateButton& RotateButton(engine::World& world, std::string_view tag, float col, float row) {
    // Only the RotateBack tag passes true here; another tag gives the other template.
    return *Place(world, game::RotateButtonTemplateName(tag == game::tag::RotateBack), col, row)
                .GetComponent<game::RotateButton>();
}

} // namespace playtest
