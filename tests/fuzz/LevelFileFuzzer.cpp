// libFuzzer target for the level file reader; see tests/fuzz/CMakeLists.txt.
#include "tests/game/level/LevelFuzzEntry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    leveltest::FuzzLevelFile(data, size);
    return 0;
}
