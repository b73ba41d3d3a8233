#pragma once
// Fitting a set of points into the picture of a camera that keeps its pose, by its field of view
// and its lens shift alone: the points fill a band of the screen, centred in it, and the view
// widens until they miss every rectangle kept clear (controls drawn over the picture). Points are
// in the camera's view space (x right, y up, z forward), the band and rectangles in normalised
// device coordinates of the viewport.
#include <span>

#include <glm/glm.hpp>

namespace engine {

struct ClearRect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
};

struct LensFit {
    float fieldOfView = 60.0f; // vertical, degrees
    glm::vec2 shift{0.0f};
};

// Points behind the camera are ignored; with none in front the default fit comes back.
LensFit FitLens(std::span<const glm::vec3> viewPoints, float aspect, ClearRect band,
                std::span<const ClearRect> clear);

// The points' bounding rectangle in normalised device coordinates under that fit.
ClearRect ProjectedBounds(std::span<const glm::vec3> viewPoints, float aspect, const LensFit& fit);

} // namespace engine
