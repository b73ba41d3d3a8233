#pragma once
// The drag mover on the main camera: turns the pointer into pick-ups, drops, colour cycles of
// colour-change buttons and direction flips of rotate buttons. While a piece is held, the marker
// "Ghost" shows the free landing place under the pointer and "Ghost_start" where the piece came
// from. The mover only moves pieces, sets their tags and marks the target place occupied; what a
// landing does is the landing place's own business when the piece enters its trigger volume.
//
// A drop the game refuses, or a tap that changes nothing, plays the refusal sound and shakes the
// piece or button in place for a moment. Each accepted action is reported to the move history
// beside the mover, which plays it back and again through the same actions below.
//
// Each frame, once the level is ready: hover (while holding), then press, then release.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Pointer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "game/control/LevelSound.h"

namespace game {

class FloorDetector;
class LevelEvents;
class MoveHistory;

class PieceMover : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "PieceMover";
    static constexpr float kRayLength = 100.0f;

    // The colour-change button templates of every colour, in the catalogue's order: a tap
    // replaces a button by the next one. The level's expansion sets them from the catalogue.
    std::vector<engine::Handle<engine::SceneObject>> colourCycle;

    static void Describe(engine::TypeBuilder<PieceMover>&) {}

    static constexpr float kShakeTime = 0.25f;
    static constexpr float kShakeWidth = 0.035f; // keeps every end inside its own cell
    static constexpr float kShakesPerSecond = 16.0f;

    // A piece is held (picked up and not yet let go).
    bool Carrying() const { return carrying; }
    bool Shaking() const { return shaken_.Get() != nullptr; }

    // The actions, as a press or a drop makes them and as the move history plays them again.
    // Sets `piece` down on the free landing place `place`; a main end leaves its second end.
    void Land(engine::SceneObject& piece, engine::SceneObject& place);
    // Replaces a colour-change button by the next colour's (or, backwards, the previous one's);
    // false for a spent button.
    bool CycleColour(engine::SceneObject& button, bool backwards = false);
    void FlipDirection(engine::SceneObject& button, bool toBack);
    // Replaces a spent colour-change button by a live one of its colour.
    void Renew(engine::SceneObject& button);

protected:
    void OnEarlyCreate() override;
    void OnStep() override;
    // A switched-off mover (the board is solved) leaves no arc shown.
    void OnDisabled() override;

private:
    // The last pointer ray's result, kept by handle so that it can never dangle.
    struct PointerHit {
        engine::Handle<engine::BoxCollider> collider;
        engine::Handle<engine::SceneObject> transform;
        glm::vec3 point{0.0f};
    };

    engine::Routine SetReady();
    bool Cast(const engine::Pointer& pointer);
    // The floor detector of the landing place the last ray hit, if that place is free.
    FloorDetector* FreeLandingPlace() const;
    void Hover(const engine::Pointer& pointer);
    void Press(const engine::Pointer& pointer);
    void Release(const engine::Pointer& pointer);
    void PickUp(engine::SceneObject& piece);
    void ReplaceButton(engine::SceneObject& button, std::size_t colour);
    // The refusal: its sound, and a shake of `object` about where it stands.
    void Refuse(engine::SceneObject& object);
    engine::Routine Shake();
    // Ends a shake at once, the object back where it stood.
    void StopShake();
    void ShowMarkers(bool shown);
    // The main end of the pair to link: that of a held end, else of the end under the pointer.
    engine::SceneObject* LinkedPair(const engine::Pointer& pointer);
    // Shows the faint arc between that pair's ends, and hides it once no end is held or pointed at.
    void LinkPair(const engine::Pointer& pointer);
    void PlaySound(LevelSound sound);

    std::optional<std::string> heldTag; // the held piece's own tag while a hold is pending
    PointerHit hit;
    engine::Ray pointerRay;
    engine::Handle<engine::Camera> camera;
    bool carrying = false;
    engine::Handle<engine::SceneObject> landingMarker;
    engine::Handle<engine::SceneObject> startMarker;
    engine::Handle<engine::SceneObject> held; // the held piece
    glm::vec3 landingMarkerPosition{0.0f};
    engine::Handle<engine::SceneObject> heldSecondEnd; // a held main end's second end
    engine::Handle<engine::SceneObject> shownLink;     // the arc between a linked pair's ends
    bool secondEndAttached = false;                    // until that second end has been let go
    engine::Handle<LevelEvents> level;
    engine::Handle<MoveHistory> history;
    engine::Handle<engine::SceneObject> shaken_;
    engine::Handle<engine::SceneObject> shakenParent_;
    glm::vec3 shakenRest_{0.0f}; // local
    glm::vec3 shakenRestWorld_{0.0f};
    std::optional<std::pair<glm::vec3, glm::quat>> secondEndRest_; // the held second end's local pose
    bool isReady = false;
};

} // namespace game
