#pragma once
// A level board that the player can touch: the beam board with its level controller and pool,
// plus the drag mover on a main camera that looks straight down at the board's middle, the two
// markers, the run's pointer driven by a script, and shipped floor cells and buttons.
//
// Board spots are counted in cells from the middle (-0.4, 0, 36.3); cells lie at y = 0 with their
// trigger volumes below the beams, pieces rest at y = 0.55.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Camera.h"
#include "game/interaction/ColourButton.h"
#include "game/interaction/FloorDetector.h"
#include "game/interaction/PieceMover.h"
#include "game/interaction/RequiredCell.h"
#include "game/interaction/RotateButton.h"
#include "tests/support/BeamLevel.h"

namespace playtest {

constexpr glm::vec3 kMiddle{-0.4f, 0.0f, 36.3f};
// Enough frames for the ready delay, and the entrance of the cells and buttons, to pass.
constexpr int kReadyFrames = 100;

// A piece's resting place on the spot (col, row).
inline glm::vec3 Spot(float col, float row) {
    return kMiddle + glm::vec3(col, game::kPieceHeight, row);
}
// The floor of the spot.
inline glm::vec3 Floor(float col, float row) {
    return kMiddle + glm::vec3(col, 0.0f, row);
}
// A point of the cell's trigger volume that no piece standing on it hides from the camera above
// the middle: by its corner nearest the middle.
glm::vec3 Rim(float col, float row);

// The run's input, pointer and screen drive it.
struct PlayBoard : beamtest::LevelBoard {
    std::vector<engine::AudioClip> clips;

    PlayBoard();
    // The controller with its clips, the camera and its mover, the pool (caches for `templates`)
    // and the markers, inside a Build.
    game::PieceMover& Level(engine::World& w, const std::vector<const engine::SceneObject*>& templates = {});

    glm::vec2 ScreenOf(glm::vec3 at) const;
    // One frame each.
    void Press(glm::vec3 at);
    void MoveTo(glm::vec3 at);
    void Release(glm::vec3 at);
    // Press, move over `to`, release there: three frames.
    void Drag(glm::vec3 from, glm::vec3 to);
    void WaitReady() { harness.Step(kReadyFrames); }
    engine::SceneObject* Marker(std::string_view name) const;
};

// A floor cell on the spot.
game::FloorDetector& FloorCell(engine::World& world, float col, float row);
// A required floor cell on the spot, under "MustButtons" as a level's are.
game::RequiredCell& RequiredFloorCell(engine::World& world, float col, float row);
// The colour-change button of `colour` on the spot.
game::ColourButton& ChangeButton(engine::World& world, std::string_view colour, float col, float row);
// The rotate button tagged `tag` on the spot.
game::RotateButton& RotateButton(engine::World& world, std::string_view tag, float col, float row);

} // namespace playtest
