#pragma once
// The four ways a beam travels on the board (the x-z plane), each under both of its names: the
// travel word that beams and holes use ("up" travels +x) and the compass word of level files
// ("south", as the player first sees the board). A hole is named by the travel word of the beams
// it accepts, so each face carries two opposite words: its hole name and the direction of the
// beam that leaves through it.
#include <array>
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

struct Direction {
    std::string_view travel;
    std::string_view compass;
    glm::vec3 axis;
    float yaw; // degrees about the vertical that turn +z onto `axis`
    // The renaming of a quarter turn: forward turns +x into +z, +z into -x, -x into -z and -z
    // into +x; back is its inverse.
    std::string_view forward;
    std::string_view back;
};

// In the order in which level files list the compass words.
inline constexpr std::array<Direction, 4> kDirections{{
    {direction::Down, "north", {-1.0f, 0.0f, 0.0f}, 270.0f, direction::Right, direction::Left},
    {direction::Up, "south", {1.0f, 0.0f, 0.0f}, 90.0f, direction::Left, direction::Right},
    {direction::Left, "east", {0.0f, 0.0f, 1.0f}, 0.0f, direction::Down, direction::Up},
    {direction::Right, "west", {0.0f, 0.0f, -1.0f}, 180.0f, direction::Up, direction::Down},
}};

// Null for a word that is not one of the four.
const Direction* FindTravel(std::string_view travel);
const Direction* FindCompass(std::string_view compass);

// The unit vector of travel; nothing for a word that is not one of the four.
std::optional<glm::vec3> TravelAxis(std::string_view travel);

// Any other word comes back unchanged, so the result may view `word` itself.
std::string_view TurnForward(std::string_view word);
std::string_view TurnBack(std::string_view word);

} // namespace game
