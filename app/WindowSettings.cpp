/*
 * Keeps the window's size and full-screen state as text, and finds the file they live in. Reading
 * starts from the defaults and replaces only what parses, so a damaged file never stops a start.
 * The file and the --window text share one check of a side's length.
 */
#include "app/WindowSettings.h"

#include <charconv>
#include <fstream>
#include <string>

#include "app/Identity.h"
#include "engine/services/WholeFile.h"

namespace app {
namespace {

// Both limits are themselves allowed.
constexpr int kSmallest = 64;
constexpr int kLargest = 16384;

// The whole text must be the number: "720px", " 720" and "+720" are refused. `value` may be
// changed even when the answer is false, as with "63".
bool ParseSide(std::string_view text, int& value) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && value >= kSmallest &&
           value <= kLargest;
}

} // namespace

WindowSettings WindowSettings::Read(const std::filesystem::path& file) {
    WindowSettings settings;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        std::string_view text = line;
        std::size_t equals = text.find('=');
        if (equals == std::string_view::npos) continue;
        std::string_view key = text.substr(0, equals), value = text.substr(equals + 1);
        // A refused number stays in this local and never reaches the settings. When a key comes
        // twice, the last valid line wins.
        int number = 0;
        if (key == "width" && ParseSide(value, number))
            settings.width = number;
        else if (key == "height" && ParseSide(value, number))
            settings.height = number;
        else if (key == "fullscreen" && (value == "0" || value == "1"))
            settings.fullscreen = value == "1";
    }
    return settings;
}

bool WindowSettings::Write(const std::filesystem::path& file) const {
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    const std::string text = "width=" + std::to_string(width) + "\nheight=" + std::to_string(height) +
                             "\nfullscreen=" + (fullscreen ? "1" : "0") + "\n";
    std::string why;
    return engine::WriteWholeFile(file, text, why);
}

std::filesystem::path WindowSettingsFile(const engine::EnvironmentLookup& lookup) {
    std::filesystem::path folder = lookup("XDG_CONFIG_HOME");
    // An unset variable and a relative path both fall back to HOME.
    if (!folder.is_absolute()) {
        std::string home = lookup("HOME");
        if (home.empty()) return {};
        folder = std::filesystem::path(home) / ".config";
    }
    return folder / kName / "window.conf";
}

std::optional<WindowSettings> ParseWindowSize(std::string_view text) {
    std::size_t x = text.find('x');
    WindowSettings size;
    // Splits at the first x, so "1280x720x2" fails on its second side.
    if (x == std::string_view::npos || !ParseSide(text.substr(0, x), size.width) ||
        !ParseSide(text.substr(x + 1), size.height))
        return std::nullopt;
    return size;
}

} // namespace app
