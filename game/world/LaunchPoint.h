#pragma once
// The direction words of a launch point, read from where it sits on its sender: a point on the
// +x side of the sender's reference position casts "up" through the hole named "down", and so on.
// Offsets are rounded to a tenth, so a point closer than 0.05 to the reference along an axis does
// not count as lying off it along that axis.
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include <glm/vec3.hpp>

namespace game {

struct LaunchWord {
    std::string_view output; // the travel direction of the beam cast from the point
    std::string_view hole;   // the name of the hole on the same face
};

// At most one word per axis, x first.
struct LaunchWords {
    std::array<LaunchWord, 2> entries{};
    std::size_t count = 0;

    const LaunchWord* begin() const { return entries.data(); }
    const LaunchWord* end() const { return entries.data() + count; }
};

// reference - launch, taken in single precision, widened and rounded to one decimal with ties to
// even.
double LaunchOffset(float reference, float launch);

// The emitter keeps a single word: x is tested first and a z offset overrides it. Nothing when
// the point lies on the reference position in both x and z.
std::optional<LaunchWord> EmitterLaunchWord(glm::vec3 reference, glm::vec3 launch);

// Relay blocks and portals take one entry per axis along which the point lies off.
LaunchWords SenderLaunchWords(glm::vec3 reference, glm::vec3 launch);

} // namespace game
