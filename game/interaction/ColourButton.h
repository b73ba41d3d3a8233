#pragma once
// A colour-change button: a relay block or portal end of another colour dropped on it is swapped
// for the piece of the same kind in the button's colour, by the piece's own dissolve. It works
// once; until then the player may tap it to cycle its colour (the mover does that).
//
// A piece's kind and colour letter are read from its name; its replacement is the button's
// template of that kind.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"

namespace game {

class ColourButton : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "ColourButton";
    using Templates = std::vector<engine::Handle<engine::SceneObject>>;

    engine::Handle<engine::SceneObject> liveMarker; // the live marker: shown until the button is spent
    std::string colour;
    // The relay blocks and portals of the button's colour, one per kind of the catalogue, in
    // its order.
    Templates replacements;

    static void Describe(engine::TypeBuilder<ColourButton>& type) {
        type.Field("liveMarker", &ColourButton::liveMarker)
            .Field("colour", &ColourButton::colour)
            .Field("replacements", &ColourButton::replacements);
    }

    bool Live() const { return liveMarker && liveMarker->ActiveSelf(); }
    // A swap was asked for and has not begun yet.
    bool Changing() const;
    // A pooled button handed out again starts live, whatever it was when it went back.
    void Revive();

protected:
    void OnCreate() override;
    void OnTriggerEnter(engine::BoxCollider& other) override;

private:
    // One frame after the entry the button is spent and the piece starts its colour swap.
    engine::Routine Change(engine::Handle<engine::SceneObject> piece, bool portal);
    engine::Routine ChangeReset(engine::Handle<engine::SceneObject> piece) { return Change(piece, false); }
    // A portal is always replaced through its main end, whichever end came onto the button.
    engine::Routine ChangeMainPortal(engine::Handle<engine::SceneObject> piece) {
        return Change(piece, true);
    }
    engine::Routine ChangeSecondPortal(engine::Handle<engine::SceneObject> piece) {
        return Change(piece, true);
    }

    // How far from the button's centre a piece may stand and still be on it: a cell's pieces stand
    // on its centre.
    static constexpr float kOnButton = 0.01f;

    engine::Handle<engine::BoxCollider> trigger;
    engine::Handle<engine::SceneObject> replacement; // the replacement chosen at the last entry
    engine::Handle<engine::SceneObject> entered;     // the piece (or portal end) of the last entry
};

} // namespace game
