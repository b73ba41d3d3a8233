#pragma once
// A hint marker: flat and invisible until its hint is shown, then it grows to its full width once
// and stays. Its children stand up from the flat marker by their own scale. Once the world shows
// its step done it dims, so that the markers still to follow stand out; a count on the marker
// keeps facing the camera, so that it reads from every viewpoint.
#include <string>
#include <string_view>

#include <glm/vec3.hpp>

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"

namespace game {

class HintMarker : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "HintMarker";
    static constexpr float kFullWidth = 2.0f;
    static constexpr float kThickness = 0.05f;
    static constexpr float kDoneLight = 0.3f; // the share of its light a marker keeps once done
    static constexpr std::string_view kCountName = "Count";

    float speed = 5.0f;   // width per second while growing
    float width = 0.0f;   // the current width
    bool growing = false; // set by the hint that shows this marker
    bool grown = false;
    // The step is done once an object stands on `place` that carries `doneTag` and whose name
    // begins with `doneName`: the piece carried there, or the button as the taps leave it. Where
    // a piece of the kind stands on the place when the level starts (it goes before the step
    // brings another), the place is first to be seen without one.
    glm::vec3 place{0.0f};
    std::string doneName;
    std::string doneTag;
    bool takenAtStart = false;
    bool done = false;

    static void Describe(engine::TypeBuilder<HintMarker>& type) { type.Field("speed", &HintMarker::speed); }

    void Reveal() { growing = true; }
    // Whether one like the piece the step brings stands on the place.
    bool PlaceShows() const;

protected:
    void OnCreate() override;
    void OnStep() override;

private:
    void Dim();
    void FaceCamera();

    bool boardReady = false;
    engine::Handle<engine::Camera> camera;
    engine::Handle<engine::SceneObject> count;
};

} // namespace game
