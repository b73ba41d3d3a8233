#pragma once
// The content loader's fuzz entry, shared by the libFuzzer target and the corpus replay test.
#include <cstddef>
#include <cstdint>

namespace scenetest {

enum class FuzzOutcome { Accepted, Refused };

// Reads the bytes as a scene, a template and a build list (templates it names come from
// tests/fuzz/content), builds whatever is sound into a fresh world, instantiates the templates
// the scene points at, calls its bindings and runs two frames. Accepted when any reading was.
FuzzOutcome FuzzContent(const std::uint8_t* data, std::size_t size);

} // namespace scenetest
