#pragma once
// Euler angles in degrees, applied z first, then x, then y (so a turn about y is the outermost).
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

glm::quat QuatFromEuler(glm::vec3 degrees);
// Each angle in [0, 360).
glm::vec3 EulerFromQuat(glm::quat rotation);

} // namespace engine
