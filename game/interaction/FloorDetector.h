#pragma once
// The floor detector of every landing place (floor cell, colour-change button, rotate button):
// whether a piece stands on it, or a colour swap is under way there, which the mover asks before
// it lets a held piece land. It also
// gives the cell one of its floor meshes.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TypeInfo.h"

namespace game {

class FloorDetector : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "FloorDetector";

    std::vector<std::string> floorMeshes; // floor meshes to choose from; may be empty
    bool isEmpty = true;

    static void Describe(engine::TypeBuilder<FloorDetector>& type) {
        type.Field("floorMeshes", &FloorDetector::floorMeshes);
    }

protected:
    void OnCreate() override;
    void OnTriggerEnter(engine::BoxCollider& other) override;
    void OnTriggerLeave(engine::BoxCollider& other) override;
};

} // namespace game
