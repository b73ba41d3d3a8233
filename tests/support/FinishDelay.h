#pragma once
// How long a solved board takes to offer its finish control: the beams pulse first.
#include "game/presentation/BeamPulse.h"

namespace support {

// Frames at sixty a second from the solving of a board to its finish control, with one to spare.
inline constexpr int kFramesToFinish = static_cast<int>(game::BeamPulse::kDuration * 60.0f) + 2;

} // namespace support
