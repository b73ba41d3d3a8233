#pragma once
// Numbers, vectors and colours as content files write them, read from JSON values.
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

namespace engine {

// A finite number within float range.
bool ReadFloat(const nlohmann::json& value, float& out);

template <int N> bool ReadVector(const nlohmann::json& value, glm::vec<N, float>& out) {
    if (!value.is_array() || value.size() != N) return false;
    for (int i = 0; i < N; ++i)
        if (!ReadFloat(value[static_cast<std::size_t>(i)], out[i])) return false;
    return true;
}

// [r, g, b, a], [r, g, b] (alpha 1), "#rrggbb" or "#rrggbbaa".
bool ReadColor(const nlohmann::json& value, glm::vec4& out);

} // namespace engine
