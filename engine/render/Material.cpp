/*
 * Keeps a material's colours and floats as lists of name and value pairs, searched from the front;
 * a setter overwrites a found entry and appends only a missing one, so each name stays single.
 * Both setters then move the stamp, even when the value is unchanged.
 */
#include "engine/render/Material.h"

#include <algorithm>

namespace engine {
namespace {

template <class List> auto FindProperty(List& list, Name name) {
    return std::find_if(list.begin(), list.end(), [&](const auto& entry) { return entry.first == name; });
}

} // namespace

void Material::SetColor(std::string_view property, glm::vec4 value) {
    Name name(property);
    auto found = FindProperty(colors_, name);
    if (found != colors_.end())
        found->second = value;
    else
        colors_.emplace_back(name, value);
    Changed();
}

glm::vec4 Material::GetColor(std::string_view property) const {
    auto found = FindProperty(colors_, Name(property));
    // Opaque white stands for a missing colour; HasColor tells the two apart.
    return found != colors_.end() ? found->second : glm::vec4(1.0f);
}

bool Material::HasColor(std::string_view property) const {
    return FindProperty(colors_, Name(property)) != colors_.end();
}

void Material::SetFloat(std::string_view property, float value) {
    Name name(property);
    auto found = FindProperty(floats_, name);
    if (found != floats_.end())
        found->second = value;
    else
        floats_.emplace_back(name, value);
    Changed();
}

float Material::GetFloat(std::string_view property) const {
    auto found = FindProperty(floats_, Name(property));
    // A missing float reads the same as a stored 0.
    return found != floats_.end() ? found->second : 0.0f;
}

} // namespace engine
