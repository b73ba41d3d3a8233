/*
 * Turns JSON numbers and colours into floats, refusing a bad value by returning false, when the
 * output may already be partly written; both array forms of a colour pass each element through the
 * float check.
 */
#include "engine/content/JsonValues.h"

#include <cmath>
#include <limits>
#include <string>

namespace engine {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

} // namespace

bool ReadFloat(const nlohmann::json& value, float& out) {
    if (!value.is_number()) return false;
    double v = value.get<double>();
    // Checked while still a double, because converting a value beyond float range, such as 1e39,
    // is undefined.
    if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) return false;
    out = static_cast<float>(v);
    return true;
}

bool ReadColor(const nlohmann::json& value, glm::vec4& out) {
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
        // Alpha stays 1 when only six digits follow; "#ff8000" gives 255, 128 and 0 over 255.
        out = glm::vec4(1.0f);
        for (std::size_t i = 1, channel = 0; i < text.size(); i += 2, ++channel) {
            int high = HexDigit(text[i]), low = HexDigit(text[i + 1]);
            if (high < 0 || low < 0) return false;
            out[static_cast<int>(channel)] = static_cast<float>(high * 16 + low) / 255.0f;
        }
        return true;
    }
    if (value.is_array() && value.size() == 3) {
        glm::vec3 rgb;
        if (!ReadVector<3>(value, rgb)) return false;
        out = glm::vec4(rgb, 1.0f);
        return true;
    }
    return ReadVector<4>(value, out);
}

} // namespace engine
