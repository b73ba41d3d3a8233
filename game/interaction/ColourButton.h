#pragma once
// A colour-change button: a relay block or portal end of another colour dropped on it is swapped
// for the piece of the same kind in the button's colour, by the piece's own dissolve. It works
// once; until then the player may tap it to cycle its colour (the mover does that).
//
// The template lists are indexed by kind: relay blocks "2", "3", "4" in slots 0 to 2; portals
// "2", "3", "4", "2a", "1" in slots 0 to 4. A piece's kind and colour letter are read from its name.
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
    std::string color_button;
    Templates red_reset;
    Templates yellow_reset;
    Templates green_reset;
    Templates blue_reset;
    Templates red_portal;
    Templates yellow_portal;
    Templates green_portal;
    Templates blue_portal;

    static void Describe(engine::TypeBuilder<ColourButton>& type) {
        type.Field("liveMarker", &ColourButton::liveMarker)
            .Field("color_button", &ColourButton::color_button)
            .Field("red_reset", &ColourButton::red_reset)
            .Field("yellow_reset", &ColourButton::yellow_reset)
            .Field("green_reset", &ColourButton::green_reset)
            .Field("blue_reset", &ColourButton::blue_reset)
            .Field("red_portal", &ColourButton::red_portal)
            .Field("yellow_portal", &ColourButton::yellow_portal)
            .Field("green_portal", &ColourButton::green_portal)
            .Field("blue_portal", &ColourButton::blue_portal);
    }

protected:
    void OnCreate() override;
    void OnTriggerEnter(engine::BoxCollider& other) override;

private:
    // The list of the button's colour for a piece whose colour letter is `letter`; null when the
    // piece already has the button's colour.
    const Templates* ChooseList(char letter, bool portal) const;
    // One frame after the entry the button is spent and the piece starts its colour swap.
    engine::Routine Change(engine::Handle<engine::SceneObject> resetOld, bool portal);
    engine::Routine ChangeReset(engine::Handle<engine::SceneObject> resetOld) {
        return Change(resetOld, false);
    }
    // A portal is always replaced through its main end, whichever end came onto the button.
    engine::Routine ChangeMainPortal(engine::Handle<engine::SceneObject> resetOld) {
        return Change(resetOld, true);
    }
    engine::Routine ChangeSecondPortal(engine::Handle<engine::SceneObject> resetOld) {
        return Change(resetOld, true);
    }

    engine::Handle<engine::BoxCollider> box;
    engine::Handle<engine::SceneObject> newReset; // the replacement chosen at the last entry
};

} // namespace game
