#include "game/world/PieceNames.h"

#include <array>

namespace game {

namespace {

struct Kind {
    std::string_view code;
    std::size_t slot;
};

constexpr Kind PortalOne{"1", 4};
constexpr Kind PortalTwoA{"2a", 3};
constexpr std::array<Kind, 3> PlainKinds{{{"2", 0}, {"3", 1}, {"4", 2}}};

bool HasAt(std::string_view name, std::size_t at, std::string_view code) {
    return name.size() >= at + code.size() && name.substr(at, code.size()) == code;
}

// A name too short for its colour letter is no match.
std::optional<PieceName> WithLetter(std::string_view name, const Kind& kind, std::size_t letterAt) {
    if (name.size() <= letterAt) return std::nullopt;
    return PieceName{kind.code, kind.slot, name[letterAt]};
}

std::optional<PieceName> ReadPlain(std::string_view name, std::size_t kindAt, std::size_t letterAt) {
    for (const Kind& kind : PlainKinds) {
        if (HasAt(name, kindAt, kind.code)) return WithLetter(name, kind, letterAt);
    }
    return std::nullopt;
}

} // namespace

std::optional<PieceName> ParseRelayName(std::string_view name) {
    return ReadPlain(name, 6, 8);
}

std::optional<PieceName> ParsePortalName(std::string_view name) {
    if (HasAt(name, 7, PortalOne.code)) return WithLetter(name, PortalOne, 9);
    if (HasAt(name, 7, PortalTwoA.code)) return WithLetter(name, PortalTwoA, 10);
    return ReadPlain(name, 7, 9);
}

} // namespace game
