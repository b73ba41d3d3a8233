#include "engine/scene/JsonText.h"

#include <algorithm>

namespace engine {

bool ParseJsonText(std::string_view file, std::string_view text, nlohmann::json& out, std::string& error) {
    try {
        out = nlohmann::json::parse(text.begin(), text.end());
        return true;
    } catch (const nlohmann::json::parse_error& e) {
        // The byte is where the parser gave up (1-based); count lines up to it ourselves, so the
        // position is the same whatever nlohmann's own wording.
        std::size_t end = std::min<std::size_t>(e.byte == 0 ? 0 : e.byte - 1, text.size());
        std::size_t line = 1 + static_cast<std::size_t>(std::count(text.begin(), text.begin() + end, '\n'));
        std::size_t lineStart = text.rfind('\n', end == 0 ? 0 : end - 1);
        std::size_t column = lineStart == std::string_view::npos || end == 0 ? end + 1 : end - lineStart;
        std::string what = e.what();
        std::size_t detail = what.find(": ", what.find("parse error"));
        error = std::string(file) + ":" + std::to_string(line) + ":" + std::to_string(column) +
                ": malformed JSON: " + (detail == std::string::npos ? what : what.substr(detail + 2));
    } catch (const std::exception& e) {
        error = std::string(file) + ": malformed JSON: " + e.what();
    }
    out = nullptr;
    return false;
}

} // namespace engine
