#pragma once
// The faint arc that links a portal's two ends: it leaves the top of one end, rises and comes
// down on the top of the other, drawn by the line segments on the children of the pair's link
// object (one segment each, in order).
#include <glm/vec3.hpp>

#include "engine/core/SceneObject.h"

namespace game {

// `from` and `to` are the ends' positions; the arc stands above them.
void DrawPairArc(const engine::SceneObject& link, glm::vec3 from, glm::vec3 to);

// How high above the ends' tops the arc's middle stands for ends `distance` apart.
float PairArcRise(float distance);

} // namespace game
