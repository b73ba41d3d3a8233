#pragma once
// Frames the board by the camera's field of view and lens shift alone: the camera keeps its place
// and angles (the view turns own them). Every step, at the pose the camera has then (so at each
// viewpoint, and along a turn between two), the board's box fills the screen below the controls
// along the top, centred there, and the view widens until the box misses every other control. A
// panel shown at the left or the bottom (a first-meeting card) closes the band from the side that
// leaves the more room, so that the board stands clear of it while it is shown.
#include <array>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/ViewFit.h"

namespace game {

class BoardFraming : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "BoardFraming";

    std::vector<engine::Handle<engine::SceneObject>> controls; // UI rectangles the board keeps clear of
    std::vector<engine::Handle<engine::SceneObject>> panels;   // and the ones it makes room for while shown
    float margin = 0.02f;    // share of the half screen kept free at its edges
    float controlGap = 6.0f; // pixels between a control and the board

    static void Describe(engine::TypeBuilder<BoardFraming>& type) {
        type.Field("controls", &BoardFraming::controls)
            .Field("margin", &BoardFraming::margin)
            .Field("controlGap", &BoardFraming::controlGap);
    }

    // The board's box in the world.
    void SetBoard(glm::vec3 min, glm::vec3 max);
    // What the board needs at the current pose and screen; the camera's own when no board is set.
    engine::LensFit Fitted() const;
    // The board box's corners in the camera's view space.
    std::array<glm::vec3, 8> ViewCorners() const;

protected:
    void OnCreate() override;
    void OnStep() override;

private:
    engine::Handle<engine::Camera> camera;
    glm::vec3 boxMin{0.0f}, boxMax{0.0f};
    bool hasBoard = false;
    mutable std::vector<engine::ClearRect> clear; // sized to the controls once
};

} // namespace game
