// libFuzzer target for the content loader; see tests/fuzz/CMakeLists.txt.
#include "tests/engine/scene/ContentFuzzEntry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    scenetest::FuzzContent(data, size);
    return 0;
}
