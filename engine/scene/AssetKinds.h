#pragma once
// Kinds of assets that content files name with {"asset": "sounds/pickup"}. The modules that own
// an asset type (render, audio, ...) register a resolver for its kind with the run; the scene
// loader knows none of them.
//
// A resolver is a look-up: it puts the named asset into the field element (a pointer to the
// field's own type) and returns "" or why the name is not an asset of its kind. It is asked once
// while a file is checked and once more while it is built, and must answer alike both times.
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace engine {

struct AssetRequest {
    std::string_view name; // relative to the content folder, already checked
    const std::filesystem::path& contentRoot;
    void* element; // the field, or one element of a list field
};

using AssetResolver = std::function<std::string(const AssetRequest&)>;

class AssetKinds {
public:
    // A kind registered again takes the new resolver.
    void Register(std::string kind, AssetResolver resolver);
    const AssetResolver* Find(std::string_view kind) const;

private:
    std::map<std::string, AssetResolver, std::less<>> kinds_;
};

} // namespace engine
