#pragma once
// A rotate button: the relay block or portal end dropped on it is relabelled at once by a quarter
// turn and then visibly turned about its own axis `turnAxis`, once; the button is spent afterwards.
// The axis (0, 0, 1) goes with the tag "rotate_back" and the back map, (0, 0, -1) with
// "rotate_forward" and the forward map; a tap on the button swaps them (the mover does that).
// Pieces stand with their own z axis upright, so a turn about it stays in the board's plane.
// An undo plays a turn backwards and leaves the button live again.
#include <string>
#include <string_view>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "game/rules/PieceRules.h"

namespace game {

class BeamRelay;
class LevelEvents;

class RotateButton : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "RotateButton";
    static constexpr glm::vec3 kBackAxis{0.0f, 0.0f, 1.0f};
    static constexpr glm::vec3 kForwardAxis{0.0f, 0.0f, -1.0f};
    static constexpr glm::vec4 kBackParticles{1.0f, 0.0f, 0.765f, 0.784f};
    static constexpr glm::vec4 kForwardParticles{0.0f, 1.0f, 0.765f, 0.784f};
    // The arrow image runs clockwise seen from above, the way the back axis turns a piece; a
    // forward button shows it mirrored.
    static constexpr bool ArrowMirrored(bool back) { return !back; }

    float rotationSpeed = 100.0f;                   // degrees per second
    float targetAngle = 90.0f;                      // degrees of one turn
    engine::Handle<engine::SceneObject> liveMarker; // the live marker: shown until the button is spent
    glm::vec3 turnAxis = kBackAxis;                 // the turning axis in the piece's own frame

    static void Describe(engine::TypeBuilder<RotateButton>& type) {
        type.Field("rotationSpeed", &RotateButton::rotationSpeed)
            .Field("targetAngle", &RotateButton::targetAngle)
            .Field("liveMarker", &RotateButton::liveMarker)
            .Field("turnAxis", &RotateButton::turnAxis);
    }

    // Faces the back or the forward direction: the arrow, the tag, the axis and the particles.
    void Face(bool back);
    bool FacesBack() const { return turnAxis == kBackAxis; }
    bool Live() const { return liveMarker && liveMarker->ActiveSelf(); }
    // Undoes the turn this button gave `piece`, which still stands on it, facing `back` as it
    // did then: the piece turns back the way it came and the button is live again.
    void TurnBack(engine::SceneObject& piece, bool back);
    // A turn, or a turn back, is playing out.
    bool Turning() const;

protected:
    void OnCreate() override;
    void OnTriggerEnter(engine::BoxCollider& other) override;

private:
    enum class Turned { Block, MainEnd, SecondEnd };

    engine::Routine SetAngle(engine::Handle<engine::SceneObject> piece) { return Turn(piece, Turned::Block); }
    // The main end turns alone: its second end is let go for the turn and taken back after it.
    engine::Routine SetAngleMainPortal(engine::Handle<engine::SceneObject> piece) {
        return Turn(piece, Turned::MainEnd);
    }
    engine::Routine SetAngleSecondPortal(engine::Handle<engine::SceneObject> piece) {
        return Turn(piece, Turned::SecondEnd);
    }
    // `backwards`: an undo's turn, by the opposite angle, after which the button is live.
    engine::Routine Turn(engine::Handle<engine::SceneObject> piece, Turned turned, bool backwards = false);
    // Switches the piece's beams off for the turn and takes its tag.
    void StartTurn(engine::SceneObject& piece, PieceRole role);
    // The piece's component that owns its beam lines: the block's, or the pair's for either end.
    static BeamRelay* LinesOwner(const engine::SceneObject& piece, Turned turned);
    void TakePiece(engine::SceneObject& piece);
    void TurnBy(engine::SceneObject& piece, float degrees) const;

    std::string pieceTag;
    engine::Handle<LevelEvents> level;
    engine::Handle<engine::BoxCollider> trigger;
};

} // namespace game
