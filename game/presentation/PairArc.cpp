#include "game/presentation/PairArc.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/render/LineRenderer.h"
#include "game/world/PieceCatalogue.h"

namespace game {

namespace {

// Just over the pair's shared ring on each end's top.
constexpr float kAboveTop = kPieceMeshEdge / 2 + 0.12f;

} // namespace

float PairArcRise(float distance) {
    // Near ends get a low hump that still clears the pieces between; far ones a taller one.
    return std::min(0.25f + 0.15f * distance, 1.0f);
}

void DrawPairArc(const engine::SceneObject& link, glm::vec3 from, glm::vec3 to) {
    const glm::vec3 lift(0.0f, kAboveTop, 0.0f);
    from += lift;
    to += lift;
    const float rise = PairArcRise(glm::distance(from, to));
    const std::size_t count = link.ChildCount();
    auto point = [&](std::size_t i) {
        const float t = static_cast<float>(i) / static_cast<float>(count);
        return from + (to - from) * t + glm::vec3(0.0f, 4.0f * rise * t * (1.0f - t), 0.0f);
    };
    for (std::size_t i = 0; i < count; ++i)
        if (auto* segment = link.Child(i).GetComponent<engine::LineRenderer>()) {
            segment->SetPosition(0, point(i));
            segment->SetPosition(1, point(i + 1));
        }
}

} // namespace game
