#pragma once
// The settings fixed when the game is built, read from content/settings.json.
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

struct BuildSettings {
    std::string adAppKey; // the ad service's application key: 48 lowercase hex digits
    // The privacy policy online, an http or https address; empty when the build has none (the
    // game shows the policy it ships with either way).
    std::string privacyPolicyUrl;
    std::string mainScene; // name of the scene with build index 0

    // The settings in `file`, which must hold exactly these three keys. On any fault returns
    // nothing and sets `error` to a message naming the file and, where one is at fault, the key.
    static std::optional<BuildSettings> Load(const std::filesystem::path& file, std::string& error);
};

} // namespace engine
