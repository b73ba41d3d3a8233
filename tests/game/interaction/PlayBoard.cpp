#include "tests/game/interaction/PlayBoard.h"

#include <cmath>

#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/world/Tags.h"

namespace playtest {

namespace {

constexpr float kRimInset = 0.46f;

float TowardMiddle(float along) {
    return along > 0.0f ? along - kRimInset : along + kRimInset;
}

engine::BoxCollider& Trigger(engine::SceneObject& object) {
    auto& box = object.AddComponent<engine::BoxCollider>();
    box.isTrigger = true;
    box.center = {0.0f, 0.2f, 0.0f};
    box.size = {2.0f * kCellHalf, 0.4f, 2.0f * kCellHalf};
    return box;
}

void Particles(engine::World& world, engine::SceneObject& button, int count) {
    for (int i = 0; i < count; ++i)
        world.CreateObject("Particles", &button).AddComponent<engine::ParticleSystem>();
}

engine::SceneObject& Place(engine::World& world, std::string_view name, bool asTemplate, float col,
                           float row) {
    engine::SceneObject& object = asTemplate ? world.CreateTemplate(name) : world.CreateObject(name);
    if (!asTemplate) object.SetPosition(Floor(col, row));
    return object;
}

} // namespace

glm::vec3 Rim(float col, float row) {
    return kMiddle + glm::vec3(TowardMiddle(col), 0.4f, TowardMiddle(row));
}

PlayBoard::PlayBoard() {
    input.SetSource(&pointer);
    world.SetService<engine::Screen>(&screen);
    for (const char* name : {"ghost_up", "ghost_down", "change_color_button", "change_rotate_button",
                             "change_rotate", "button_floar"})
        clips.emplace_back(name, device.Format(), std::vector<std::int16_t>(480, 100));
}

game::PieceMover& PlayBoard::Level(engine::World& w,
                                   std::initializer_list<const engine::SceneObject*> templates) {
    engine::SceneObject& camera = beamtest::PlaceLevelController(w, *this, templates).Owner();
    auto& sounds = *camera.GetComponent<game::SoundBank>();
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

glm::vec2 PlayBoard::ScreenOf(glm::vec3 at) const {
    const engine::Camera* camera = engine::Camera::Main(world);
    return glm::vec2(camera->WorldToScreenPoint(at, screen));
}

void PlayBoard::Press(glm::vec3 at) {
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
        if (!found && object.GetName() == name) found = &object;
    });
    return found;
}

game::FloorDetector& FloorCell(engine::World& world, float col, float row) {
    engine::SceneObject& cell = Place(world, "Cell", false, col, row);
    cell.SetTag(game::tag::Floar);
    Trigger(cell);
    cell.AddComponent<engine::MeshFilter>().mesh = "tile";
    return cell.AddComponent<game::FloorDetector>();
}

game::ColourButton& ChangeButton(engine::World& world, std::string_view colour, float col, float row,
                                 bool asTemplate) {
    engine::SceneObject& button =
        Place(world, std::string("ChangeButton_") + std::string(colour), asTemplate, col, row);
    button.SetTag(std::string("change_button_") + std::string(colour));
    Trigger(button);
    button.AddComponent<game::FloorDetector>();
    engine::SceneObject& marker = world.CreateObject("Live", &button);
    Particles(world, button, 2);
    auto& change = button.AddComponent<game::ColourButton>();
    change.color_button = colour;
    change.liveMarker = marker;
    return change;
}

game::RotateButton& RotateButton(engine::World& world, std::string_view tag, float col, float row) {
    engine::SceneObject& button = Place(world, "RotateButton", false, col, row);
    button.SetTag(tag);
    Trigger(button);
    button.AddComponent<game::FloorDetector>();
    world.CreateObject("Arrow", &button).AddComponent<engine::SpriteRenderer>().flipX =
        tag == game::tag::RotateBack;
    Particles(world, button, 3);
    engine::SceneObject& marker = world.CreateObject("Live", &button);
    auto& rotate = button.AddComponent<game::RotateButton>();
    rotate.liveMarker = marker;
    rotate.vect =
        tag == game::tag::RotateBack ? game::RotateButton::kBackAxis : game::RotateButton::kForwardAxis;
    return rotate;
}

void Upright(engine::SceneObject& piece) {
    std::vector<std::pair<glm::vec3, glm::quat>> poses;
    for (std::size_t i = 0; i < piece.ChildCount(); ++i)
        poses.emplace_back(piece.Child(i).Position(), piece.Child(i).Rotation());
    piece.SetRotation(glm::angleAxis(glm::radians(-90.0f), glm::vec3(1.0f, 0.0f, 0.0f)));
    for (std::size_t i = 0; i < piece.ChildCount(); ++i) {
        piece.Child(i).SetPosition(poses[i].first);
        piece.Child(i).SetRotation(poses[i].second);
    }
}

} // namespace playtest
