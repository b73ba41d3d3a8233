#pragma once
// A required floor cell: its outline turns white while a piece stands on it, which counts the
// cell as covered in the completion test, and grey once the piece has gone. Its covered sign
// shows round the piece meanwhile, where its particles and hologram showed while it was empty. Leaving only
// raises a flag; the next frame does the visible work, so a piece that leaves and another that arrives
// between two frames show no grey frame.
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

class LevelEvents;

class RequiredCell : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "RequiredCell";

    engine::Handle<engine::SceneObject> particles;   // shown while the cell is uncovered
    engine::Handle<engine::SceneObject> hologram;    // shown while the cell is uncovered
    engine::Handle<engine::SceneObject> coveredSign; // shown while a piece stands on the cell

    static void Describe(engine::TypeBuilder<RequiredCell>& type) {
        type.Field("particles", &RequiredCell::particles)
            .Field("hologram", &RequiredCell::hologram)
            .Field("coveredSign", &RequiredCell::coveredSign);
    }

protected:
    void OnCreate() override;
    void OnStep() override;
    void OnTriggerEnter(engine::BoxCollider& other) override;
    void OnTriggerLeave(engine::BoxCollider& other) override;

private:
    void Paint(glm::vec4 colour);
    void ShowUncovered(bool shown);

    std::vector<engine::Handle<engine::SpriteRenderer>> outline; // the sprite on the first child
    bool pieceLeft = false;                                      // this frame
    engine::Handle<LevelEvents> level;
};

} // namespace game
