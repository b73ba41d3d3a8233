#pragma once
// Builds a level from its placeholder pieces: each placeholder named in the lists below is
// replaced by a pooled instance of the same template at the placeholder's place, so that the
// running level holds only pooled pieces, which colour swaps can give back and replace. Relay
// blocks and portals then get their holes measured afresh and an entrance of their own: a relay
// block slides in along one world axis or grows, spinning into its orientation; a portal grows.
// Coloured buttons appear at once.
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

namespace game {

class LevelSpawner : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "LevelSpawner";
    using Placeholders = std::vector<engine::Handle<engine::SceneObject>>;

    // The templates: relay blocks of kind 2 to 4, portal pairs of kind 1 to 4 (with a second
    // kind-2 family, "_1"), and the colour-change buttons.
    engine::Handle<engine::SceneObject> reset_2_yellow;
    engine::Handle<engine::SceneObject> reset_2_green;
    engine::Handle<engine::SceneObject> reset_2_blue;
    engine::Handle<engine::SceneObject> reset_2_red;
    engine::Handle<engine::SceneObject> reset_3_yellow;
    engine::Handle<engine::SceneObject> reset_3_green;
    engine::Handle<engine::SceneObject> reset_3_blue;
    engine::Handle<engine::SceneObject> reset_3_red;
    engine::Handle<engine::SceneObject> reset_4_yellow;
    engine::Handle<engine::SceneObject> reset_4_green;
    engine::Handle<engine::SceneObject> reset_4_blue;
    engine::Handle<engine::SceneObject> reset_4_red;
    engine::Handle<engine::SceneObject> portal_1_yellow;
    engine::Handle<engine::SceneObject> portal_1_green;
    engine::Handle<engine::SceneObject> portal_1_blue;
    engine::Handle<engine::SceneObject> portal_1_red;
    engine::Handle<engine::SceneObject> portal_2_yellow;
    engine::Handle<engine::SceneObject> portal_2_green;
    engine::Handle<engine::SceneObject> portal_2_blue;
    engine::Handle<engine::SceneObject> portal_2_red;
    engine::Handle<engine::SceneObject> portal_2_yellow_1;
    engine::Handle<engine::SceneObject> portal_2_green_1;
    engine::Handle<engine::SceneObject> portal_2_blue_1;
    engine::Handle<engine::SceneObject> portal_2_red_1;
    engine::Handle<engine::SceneObject> portal_3_yellow;
    engine::Handle<engine::SceneObject> portal_3_green;
    engine::Handle<engine::SceneObject> portal_3_blue;
    engine::Handle<engine::SceneObject> portal_3_red;
    engine::Handle<engine::SceneObject> portal_4_yellow;
    engine::Handle<engine::SceneObject> portal_4_green;
    engine::Handle<engine::SceneObject> portal_4_blue;
    engine::Handle<engine::SceneObject> portal_4_red;
    engine::Handle<engine::SceneObject> button_yellow;
    engine::Handle<engine::SceneObject> button_green;
    engine::Handle<engine::SceneObject> button_blue;
    engine::Handle<engine::SceneObject> button_red;

    // The placeholders of each template, in the order in which they are replaced.
    Placeholders resets_2_yellow;
    Placeholders resets_2_green;
    Placeholders resets_2_blue;
    Placeholders resets_2_red;
    Placeholders resets_3_yellow;
    Placeholders resets_3_green;
    Placeholders resets_3_blue;
    Placeholders resets_3_red;
    Placeholders resets_4_yellow;
    Placeholders resets_4_green;
    Placeholders resets_4_blue;
    Placeholders resets_4_red;
    Placeholders portals_1_yellow;
    Placeholders portals_1_green;
    Placeholders portals_1_blue;
    Placeholders portals_1_red;
    Placeholders portals_2_yellow_1;
    Placeholders portals_2_green_1;
    Placeholders portals_2_blue_1;
    Placeholders portals_2_red_1;
    Placeholders portals_2_yellow;
    Placeholders portals_2_green;
    Placeholders portals_2_blue;
    Placeholders portals_2_red;
    Placeholders portals_3_yellow;
    Placeholders portals_3_green;
    Placeholders portals_3_blue;
    Placeholders portals_3_red;
    Placeholders portals_4_yellow;
    Placeholders portals_4_green;
    Placeholders portals_4_blue;
    Placeholders portals_4_red;
    Placeholders buttons_yellow;
    Placeholders buttons_green;
    Placeholders buttons_blue;
    Placeholders buttons_red;

    static void Describe(engine::TypeBuilder<LevelSpawner>& type);

    // Prepares one spawned instance: fresh holes and the entrance of a relay block or portal.
    void Create(engine::SceneObject& tempObject);

protected:
    void OnCreate() override;

private:
    // Scratch values of the entrance.
    glm::vec3 startPos{0.0f};
    glm::vec3 startScale{1.0f};
    glm::vec3 startRotate{0.0f};
};

} // namespace game
