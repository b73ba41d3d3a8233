// libFuzzer target for level files built into a playable scene; see tests/fuzz/CMakeLists.txt.
#include "engine/audio/SilentAudioDevice.h"
#include "engine/scene/RunContext.h"
#include "game/Install.h"
#include "tests/game/level/LevelFuzzEntry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Made once: the shipped sounds take a while to synthesise.
    static const engine::RunContext& context = []() -> const engine::RunContext& {
        static engine::RunContext made;
        made.Sounds().Load(PRISM_SOURCE_DIR "/content/sounds", engine::SilentAudioDevice().Format());
        game::Install(made);
        return made;
    }();
    leveltest::FuzzLevelScene(context, data, size);
    return 0;
}
