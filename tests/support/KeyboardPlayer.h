#pragma once
// A player at the keyboard, for tests that play a level from its recorded solution with keys
// alone (or with the gamepad buttons that stand for them): walks the cursor to each step's cells
// with the arrow keys, presses Space on them, waits for the board to settle, then Tabs to the
// finish and next-level controls and presses Enter on each.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/input/Keys.h"
#include "game/rules/LevelFile.h"

namespace engine {
class World;
}

namespace support {

class KeyboardPlayer : public engine::KeySource {
public:
    KeyboardPlayer(engine::World& world, game::LevelDescription level);

    engine::KeyPresses PollKeys() override;

    bool ended() const { return phase_ == Phase::Done; }
    int arrowPresses() const { return arrows_; }

private:
    enum class Phase { WaitReady, Steps, Finish, Next, Done };

    bool Walk(engine::KeyPresses& keys, game::CellPosition from, bool first);
    bool Press(engine::KeyPresses& keys, std::string_view operation);

    engine::World& world_;
    game::LevelDescription level_;
    Phase phase_ = Phase::WaitReady;
    std::size_t step_ = 0;
    bool onSecond_ = false;
    int wait_ = 0;
    int arrows_ = 0;
};

// The level in `file`, or nullopt with what is wrong in `error`.
std::optional<game::LevelDescription> ReadLevelFile(const std::filesystem::path& file, std::string& error);

} // namespace support
