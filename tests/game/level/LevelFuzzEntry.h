#pragma once
// The level files' fuzz entries, shared by the libFuzzer targets and the corpus replay test.
#include <cstddef>
#include <cstdint>

namespace engine {
class RunContext;
}

namespace leveltest {

enum class FuzzOutcome { Accepted, Refused };

// Reads the bytes as a level file and draws the board of what it accepts.
FuzzOutcome FuzzLevelFile(const std::uint8_t* data, std::size_t size);
// Reads the bytes as a level file and builds what it accepts onto the shipped level base scene,
// with the types and assets of `context`, then plays it for two seconds (past its ready delay)
// while a pointer driven by the bytes presses, drags and releases over the board.
FuzzOutcome FuzzLevelScene(const engine::RunContext& context, const std::uint8_t* data, std::size_t size);

} // namespace leveltest
