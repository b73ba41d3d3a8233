#pragma once
// The four colour words of the board, the letter each piece name carries for its colour, and the
// RGBA shown by materials and indicators. Colour words are plain strings compared exactly.
#include <array>
#include <optional>
#include <string_view>

#include <glm/vec4.hpp>

namespace game {

namespace colour {
inline constexpr std::string_view Red = "red";
inline constexpr std::string_view Green = "green";
inline constexpr std::string_view Blue = "blue";
inline constexpr std::string_view Yellow = "yellow";

// An indicator that is not lit shows grey; a lit one shows white.
inline constexpr glm::vec4 Grey{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr glm::vec4 White{1.0f, 1.0f, 1.0f, 1.0f};
} // namespace colour

struct ColourEntry {
    std::string_view word;
    char letter;
    glm::vec4 rgba;
};

// In the order red, green, blue, yellow.
inline constexpr std::array<ColourEntry, 4> Colours{{
    {colour::Red, 'r', {1.0f, 0.0f, 0.0f, 1.0f}},
    {colour::Green, 'g', {0.0f, 1.0f, 0.0f, 1.0f}},
    {colour::Blue, 'b', {0.0f, 0.0f, 1.0f, 1.0f}},
    // (255, 235, 4) / 255
    {colour::Yellow, 'y', {1.0f, 0.92156863f, 0.015686275f, 1.0f}},
}};

// Nothing for a word that is not one of the four.
std::optional<ColourEntry> FindColour(std::string_view word);
std::optional<ColourEntry> FindColourByLetter(char letter);

} // namespace game
