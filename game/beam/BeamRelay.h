#pragma once
// What relay blocks and portals share: they are lit by a beam handed to them, send beams out of
// their launch points while lit, go dark 0.1 s after the feed stops, rename their directions when
// turned, and swap colours by dissolving into a pooled replacement. RelayBlock and Portal say
// where the beam may enter and which launch points send.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "game/beam/BeamCast.h"
#include "game/beam/BeamFaces.h"
#include "game/beam/BeamReceiver.h"

namespace game {

class LevelEvents;

class BeamRelay : public BeamReceiver {
public:
    // What a hand-off reads and writes comes first, so that it finds it in the component's first
    // cache lines; `lit`, which every frame's step reads, even shares the engine's first line.
    bool lit = false; // from a lighting until one frame later
    std::string colour;
    engine::Name feedDirection;                    // set by the sender: the way the feeding beam travels
    engine::Handle<engine::SceneObject> feedSpark; // set by the sender: the feeding beam's sparks
    // One per launch point, in the authored order (see BeamFace and BeamFaces).
    BeamFaces faces;
    // Launch points, one per face with a hole, each facing outwards, and the sparks of each one's
    // beam (authored; read into `faces` at creation).
    std::vector<engine::Handle<engine::SceneObject>> launchPoints;
    std::vector<engine::Handle<engine::SceneObject>> sparks;
    engine::Handle<engine::BoxCollider> collider;
    float dissolveAmount = 0.0f; // dissolve amount
    // The renderer whose own material instance carries the dissolve.
    engine::Handle<engine::MeshRenderer> renderer;
    engine::Handle<engine::SceneObject> replacement; // the template of a colour swap's replacement
    engine::Handle<LevelEvents> level;

    // The lighting routine's name, interned once: senders stop it by name at every hand-off.
    static inline const engine::Name kLightRoutine{"SetLaser"};

    std::string_view ColourWord() const override { return colour; }
    // Sets `feedSpark` and `feedDirection` and hands the beam on to ReceiveBeam.
    void TakeBeam(const OutgoingBeam& beam, glm::vec3 point, Handing handing, PieceRole role) override;
    // Lights the piece if the rule table lets the beam in, travelling `feedDirection`.
    virtual void ReceiveBeam(std::string_view beamColour) = 0;
    // Names every face's hole and output direction afresh, measured from where the piece stands now.
    void SetHolesAndDirection();
    // Called by the piece a colour swap replaces: the replacement dissolves in.
    void DissolveIn();
    // A colour swap is dissolving this piece out or in.
    bool Swapping() const {
        return PendingRoutines("SetDesintegrate") + PendingRoutines("SetDesintegrate_2") > 0;
    }

protected:
    template <class T, class F>
    static void Field(engine::TypeBuilder<T>& type, const char* name, F BeamRelay::*member) {
        type.Field(name, static_cast<F T::*>(member));
    }
    template <class T> static void DescribeAuthored(engine::TypeBuilder<T>& type) {
        Field(type, "launchPoints", &BeamRelay::launchPoints);
        Field(type, "colour", &BeamRelay::colour);
        Field(type, "sparks", &BeamRelay::sparks);
    }

    // Sets the piece's colour on the edge and dissolve colours of the renderer's own material.
    static void PaintDissolve(engine::MeshRenderer* renderer, std::string_view colourWord);

    // The ways the faces' beams leave, as the rule table counts them.
    Ways Holes() const;

    // Launch points are measured from here.
    virtual glm::vec3 ReferencePosition() const = 0;
    // Whether launch point `face` sends while the piece is lit.
    virtual bool Sends(std::size_t face) const = 0;
    // The main end that this piece's beams must not feed, if any.
    virtual const engine::SceneObject* OwnMainEnd() const { return nullptr; }

    // The colour swap: dissolve out, hand the faces over to a pooled instance of `replacement`, and
    // go back to the pool. `side` is what a portal's replacement accepts.
    void StartSwap(std::string side);
    // Swapping pieces let beams through while they dissolve.
    virtual void SetColliders(bool enabled);
    virtual void SetDissolve(float amount);
    virtual void TakeMaterials();
    // What else the replacement takes over besides the faces' words.
    virtual void PlaceReplacement(BeamRelay&, const std::string& /*side*/) {}

    // The beam entered: the sender's sparks go out and the piece lights.
    void Enter();
    // The beam struck a closed face: its sparks show there.
    void Refuse();

    void OnEarlyCreate() override;
    void OnStep() override;

private:
    engine::Routine LightAndSend();
    engine::Routine HideSparksOnceDark();
    engine::Routine DissolvingOut(std::string side);
    engine::Routine DissolvingIn();
    void HandOver(const std::string& side);
    void PlayChangeColour();
};

} // namespace game
