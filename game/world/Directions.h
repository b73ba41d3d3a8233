#pragma once
// Direction words name the way a beam travels on the board (the x-z plane). A hole is named by the
// travel direction of the beams it accepts, so each face carries two opposite words: its hole name
// and the direction of the beam that leaves through it.
#include <optional>
#include <string_view>

#include <glm/vec3.hpp>

namespace game {

namespace direction {
inline constexpr std::string_view Up = "up";       // travels +x
inline constexpr std::string_view Down = "down";   // travels -x
inline constexpr std::string_view Left = "left";   // travels +z
inline constexpr std::string_view Right = "right"; // travels -z
} // namespace direction

// The unit vector of travel; nothing for a word that is not one of the four.
std::optional<glm::vec3> TravelAxis(std::string_view word);

// The renaming of a quarter turn: forward turns +x into +z, +z into -x, -x into -z and -z into +x;
// back is its inverse. Any other word comes back unchanged, so the result may view `word` itself.
std::string_view TurnForward(std::string_view word);
std::string_view TurnBack(std::string_view word);

} // namespace game
