#pragma once
// The window as the player left it: its size and full-screen state, kept in a small settings file
// of the game's own in the XDG config folder ($XDG_CONFIG_HOME/prism-relay/window.conf, else
// ~/.config/prism-relay/window.conf), apart from the progress store. One `key=value` a line.
#include <filesystem>
#include <optional>
#include <string_view>

#include "engine/services/Environment.h"

namespace app {

struct WindowSettings {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;

    // The file's settings over the defaults; a missing, unreadable or odd line keeps its default.
    static WindowSettings Read(const std::filesystem::path& file);
    // False when the file could not be written (the run goes on: it is only a convenience).
    bool Write(const std::filesystem::path& file) const;
};

// The settings file; empty when neither XDG_CONFIG_HOME (absolute) nor HOME is set.
std::filesystem::path WindowSettingsFile(const engine::EnvironmentLookup& lookup);

// "WxH" as a size of at least 64 x 64 pixels, or nullopt.
std::optional<WindowSettings> ParseWindowSize(std::string_view text);

} // namespace app
