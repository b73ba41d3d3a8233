#include "engine/services/BuildSettings.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/services/WebAddress.h"

namespace engine {

namespace {

bool IsAppKey(const std::string& text) {
    if (text.size() != 48) return false;
    for (char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

struct Field {
    const char* key;
    std::string BuildSettings::*member;
    bool (*valid)(const std::string&);
    const char* expected;
};

const Field Fields[] = {
    {"adAppKey", &BuildSettings::adAppKey, IsAppKey, "48 lowercase hexadecimal digits"},
    {"privacyPolicyUrl", &BuildSettings::privacyPolicyUrl,
     [](const std::string& text) { return IsOpenableWebAddress(text); }, "an http:// or https:// address"},
    {"mainScene", &BuildSettings::mainScene, [](const std::string& text) { return !text.empty(); },
     "a scene name"},
};

} // namespace

std::optional<BuildSettings> BuildSettings::Load(const std::filesystem::path& file, std::string& error) {
    const std::string where = file.string() + ": ";
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = where + "cannot be opened";
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json document = nlohmann::json::parse(text.str(), nullptr, false);
    if (document.is_discarded()) {
        error = where + "is not valid JSON";
        return std::nullopt;
    }
    if (!document.is_object()) {
        error = where + "must hold a JSON object";
        return std::nullopt;
    }
    BuildSettings settings;
    for (const Field& field : Fields) {
        auto value = document.find(field.key);
        if (value == document.end()) {
            error = where + "the key \"" + field.key + "\" is missing";
            return std::nullopt;
        }
        if (!value->is_string() || !field.valid(value->get_ref<const std::string&>())) {
            error = where + "the key \"" + field.key + "\" must be " + field.expected;
            return std::nullopt;
        }
        settings.*field.member = value->get<std::string>();
    }
    for (const auto& [key, value] : document.items()) {
        bool known = false;
        for (const Field& field : Fields)
            known |= key == field.key;
        if (!known) {
            error = where + "the key \"" + key + "\" is not a build setting";
            return std::nullopt;
        }
    }
    return settings;
}

} // namespace engine
