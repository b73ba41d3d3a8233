#include "engine/render/MaterialLibrary.h"

#include <fstream>

#include <nlohmann/json.hpp>

namespace engine {
namespace {

bool ReadColor(const nlohmann::json& value, glm::vec4& color) {
    if (value.is_string()) {
        std::string text = value.get<std::string>();
        if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
        unsigned channels[4] = {0, 0, 0, 255};
        for (std::size_t i = 0; i < (text.size() - 1) / 2; ++i) {
            std::string pair = text.substr(1 + i * 2, 2);
            if (pair.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) return false;
            channels[i] = static_cast<unsigned>(std::stoul(pair, nullptr, 16));
        }
        color = glm::vec4(channels[0], channels[1], channels[2], channels[3]) / 255.0f;
        return true;
    }
    if (!value.is_array() || value.size() < 3 || value.size() > 4) return false;
    for (const auto& channel : value)
        if (!channel.is_number()) return false;
    color = {value[0].get<float>(), value[1].get<float>(), value[2].get<float>(), value.size() == 4 ? value[3].get<float>() : 1.0f};
    return true;
}

} // namespace

MaterialRef MaterialLibrary::Find(std::string_view name, const std::filesystem::path& contentRoot, std::string& error) {
    if (auto found = materials_.find(name); found != materials_.end()) return found->second;
    std::filesystem::path file = contentRoot / (std::string(name) + ".json");
    std::ifstream in(file);
    if (!in) {
        error = "no material file \"" + file.string() + "\"";
        return nullptr;
    }
    nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        error = file.string() + ": not a JSON object";
        return nullptr;
    }
    auto material = std::make_shared<Material>(std::string(name));
    for (const auto& [key, value] : json.items()) {
        if (key == "colors" && value.is_object()) {
            for (const auto& [property, color] : value.items()) {
                glm::vec4 parsed;
                if (!ReadColor(color, parsed)) {
                    error = file.string() + ": colors." + property + ": not a colour";
                    return nullptr;
                }
                material->SetColor(property, parsed);
            }
        } else if (key == "floats" && value.is_object()) {
            for (const auto& [property, number] : value.items()) {
                if (!number.is_number()) {
                    error = file.string() + ": floats." + property + ": not a number";
                    return nullptr;
                }
                material->SetFloat(property, number.get<float>());
            }
        } else if (key == "texture" && value.is_string()) {
            material->SetTexture(value.get<std::string>());
        } else if (key == "textureOffset" && value.is_array() && value.size() == 2 && value[0].is_number() &&
                   value[1].is_number()) {
            material->SetTextureOffset({value[0].get<float>(), value[1].get<float>()});
        } else {
            error = file.string() + ": " + key + ": unknown key or wrong value";
            return nullptr;
        }
    }
    materials_.emplace(std::string(name), material);
    return material;
}

} // namespace engine
