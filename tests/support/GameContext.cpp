/*
 * Loads the shipped sounds, then installs the game into the context; the shared instance is built
 * on first use.
 */
#include "tests/support/GameContext.h"

#include "engine/audio/SilentAudioDevice.h"
#include "game/Install.h"

namespace support {

GameContext::GameContext() {
    Sounds().Load(kShippedContent / "sounds", engine::SilentAudioDevice().Format());
    game::Install(*this);
}

const GameContext& GameContext::Shared() {
    static const GameContext context;
    return context;
}

} // namespace support
