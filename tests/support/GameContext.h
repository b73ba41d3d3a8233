#pragma once
// A run's context as the shipped game has it, for tests that read content: the engine's and the
// game's types, the level loader, and the shipped sounds made in the headless device's format.
#include <filesystem>

#include "engine/scene/RunContext.h"

namespace support {

inline const std::filesystem::path kShippedContent = std::filesystem::path(PRISM_SOURCE_DIR) / "content";

class GameContext : public engine::RunContext {
public:
    GameContext();
};

} // namespace support
