#pragma once
// Content text parsed as JSON, with a malformed file reported by line and column.
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// Parses `text`; on failure sets `error` to "FILE:LINE:COLUMN: malformed JSON: ...".
bool ParseJsonText(std::string_view file, std::string_view text, nlohmann::json& out, std::string& error);

} // namespace engine
