#pragma once
// Shared materials read from content files, one per file, made on first use. A material file:
//   {"colors": {"_Color": [r, g, b, a], "_EdgeEmission": [r, g, b]}, "floats": {"_DisintegrateAmount": 0},
//    "texture": "flow", "textureOffset": [0, 0]}
// every key optional; colours also as "#rrggbb".
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "engine/render/Material.h"

namespace engine {

class MaterialLibrary {
public:
    // `name` is relative to the content folder, without ".json" ("materials/block"); its text is
    // `made` when the run made the file, else the file's. Returns null and sets `error` when the
    // file is missing or wrong.
    MaterialRef Find(std::string_view name, const std::filesystem::path& contentRoot, const std::string* made,
                     std::string& error);

private:
    std::map<std::string, MaterialRef, std::less<>> materials_;
};

} // namespace engine
