#pragma once
// A run's context as the shipped game has it, for tests that read content: the engine's and the
// game's types, the level loader, the game's meshes, and the shipped sounds made in the headless
// device's format.
#include <filesystem>

#include "engine/scene/RunContext.h"

namespace support {

inline const std::filesystem::path kShippedContent = std::filesystem::path(PRISM_SOURCE_DIR) / "content";

class GameContext : public engine::RunContext {
public:
    GameContext();

    // One for the whole test binary, for fixtures that only read content through it: making the
    // shipped music takes a while. It outlives every world that reads through it.
    static const GameContext& Shared();
};

} // namespace support
