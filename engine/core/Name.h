#pragma once
// Interned names: a string becomes a small number once, so that routine names and the like
// compare as numbers in the frame loop while still meaning exactly their string.
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class Name {
public:
    Name() = default;
    explicit Name(std::string_view text);

    const std::string& Text() const;
    friend bool operator==(Name, Name) = default;

private:
    std::uint32_t index_ = 0; // 0 is the empty name
};

} // namespace engine
