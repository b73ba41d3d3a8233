#pragma once
// Builds a level from its placeholder pieces: each placeholder in the rows below is replaced by a
// pooled instance of its row's template at the placeholder's place, so that the running level
// holds only pooled pieces, which colour swaps can give back and replace. Relay blocks and
// portals then get their holes measured afresh and an entrance of their own: a relay block slides
// in along one world axis or grows, spinning into its orientation; a portal grows. Coloured
// buttons appear at once.
//
// There is a row for every kind of the catalogue and for the colour-change button, in every
// colour. Rows are processed kind by kind in the catalogue's order, the colours of a kind by their
// spawn rank, and each row's placeholders in the order in which they were added.
#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "game/world/PieceCatalogue.h"

namespace game {

class LevelSpawner : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "LevelSpawner";
    using Placeholders = std::vector<engine::Handle<engine::SceneObject>>;

    struct Row {
        engine::Handle<engine::SceneObject> templateObject;
        Placeholders placeholders;
    };
    static constexpr std::size_t kButtonKind = kPieceKinds.size();
    static constexpr std::size_t kRowCount = (kPieceKinds.size() + 1) * kColours.size();

    // The row of a relay block or portal kind, or of the colour-change button.
    Row& RowOf(const PieceKind& kind, const Colour& colour) { return rows[Index(IndexOf(kind), colour)]; }
    Row& ButtonRow(const Colour& colour) { return rows[Index(kButtonKind, colour)]; }

    // Prepares one spawned instance: fresh holes and the entrance of a relay block or portal.
    void Create(engine::SceneObject& instance);

protected:
    void OnCreate() override;

private:
    static std::size_t Index(std::size_t kind, const Colour& colour) {
        return kind * kColours.size() + IndexOf(colour);
    }

    std::array<Row, kRowCount> rows;
    // Scratch values of the entrance.
    glm::vec3 startPosition{0.0f};
    glm::vec3 startScale{1.0f};
    glm::vec3 startAngles{0.0f};
};

} // namespace game
