#pragma once
// The view turns of a level, beside the level controller on the main camera: the camera goes a
// quarter turn round the board to the next of four viewpoints, and both view buttons wait until
// it stands.
#include <string_view>

#include <glm/vec3.hpp>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"

namespace game {

class ViewTurns : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "ViewTurns";

    // Where the camera stands and how it is turned at each viewpoint around the board at its
    // standard place: it looks down at the same angle from all four sides.
    struct Viewpoint {
        glm::vec3 position;
        glm::vec3 rotation; // Euler angles in degrees
    };
    static constexpr Viewpoint kViewpoints[4] = {{{15.22f, 23.92f, 36.18f}, {57.651f, -90.0f, 0.0f}},
                                                 {{-0.38f, 23.92f, 51.79f}, {57.651f, -180.0f, 0.0f}},
                                                 {{-16.0f, 23.92f, 36.3f}, {57.651f, -270.0f, 0.0f}},
                                                 {{-0.5f, 23.92f, 20.9f}, {57.651f, 0.0f, 0.0f}}};
    static constexpr float kTurnTime = 1.0f;

    // Found by name at creation.
    engine::Handle<engine::SceneObject> viewRightButton;
    engine::Handle<engine::SceneObject> viewLeftButton;
    int viewpoint = 0; // which of the four viewpoints the camera stands at, or is turning to

    static void Describe(engine::TypeBuilder<ViewTurns>& type) {
        type.Operation("RotateForwardTime", &ViewTurns::TurnForward)
            .Operation("RotateBackTime", &ViewTurns::TurnBack);
    }

    // The button that asks is not needed.
    void TurnForward(engine::Handle<engine::SceneObject> button);
    void TurnBack(engine::Handle<engine::SceneObject> button);

protected:
    void OnCreate() override;

private:
    engine::Routine Turn(int viewpointStep);
    void SetViewButtons(bool interactable);
};

} // namespace game
