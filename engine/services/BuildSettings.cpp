/*
 * Reads the build settings from a JSON file and accepts them only when they are complete. Load
 * parses the text, then walks the Fields table to check and store each setting, then walks the
 * document for keys the table lacks. The first fault ends the load with its message, so a caller
 * never gets half-filled settings.
 */
#include "engine/services/BuildSettings.h"

#include <fstream>
#include <sstream>

#include "engine/content/JsonText.h"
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

// One row per setting: its key, the member that receives it, the check it must pass and the
// wording for the message when it fails. A new string setting needs only a member and a row.
struct Field {
    const char* key;
    std::string BuildSettings::*member;
    bool (*valid)(const std::string&);
    const char* expected;
};

const Field Fields[] = {
    {"adAppKey", &BuildSettings::adAppKey, IsAppKey, "48 lowercase hexadecimal digits"},
    {"privacyPolicyUrl", &BuildSettings::privacyPolicyUrl,
     [](const std::string& text) { return text.empty() || IsOpenableWebAddress(text); },
     "an http:// or https:// address, or empty for none"},
    {"mainScene", &BuildSettings::mainScene, [](const std::string& text) { return !text.empty(); },
     "a scene name"},
};

} // namespace

std::optional<BuildSettings> BuildSettings::Load(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file.string() + ": cannot be opened";
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    const auto parsed = JsonText::Parse(file.string(), text.str(), error);
    if (!parsed) return std::nullopt;
    const nlohmann::json& document = parsed->Root();
    // Without this check an empty array would be reported as missing its first key.
    if (!document.is_object()) {
        error = parsed->Fault(document, "must hold a JSON object");
        return std::nullopt;
    }
    BuildSettings settings;
    for (const Field& field : Fields) {
        auto value = document.find(field.key);
        if (value == document.end()) {
            error = parsed->Fault(document, std::string("the key \"") + field.key + "\" is missing");
            return std::nullopt;
        }
        // The kind is tested first because get_ref throws on a value that is not a string.
        if (!value->is_string() || !field.valid(value->get_ref<const std::string&>())) {
            error =
                parsed->Fault(*value, std::string("the key \"") + field.key + "\" must be " + field.expected);
            return std::nullopt;
        }
        settings.*field.member = value->get<std::string>();
    }
    // Runs after the required keys, so a misspelt "mainScen" in place of "mainScene" is reported
    // as a missing key, and only one beside the correct key gets here.
    for (const auto& [key, value] : document.items()) {
        bool known = false;
        for (const Field& field : Fields)
            known |= key == field.key;
        if (!known) {
            error = parsed->KeyFault(value, "the key \"" + key + "\" is not a build setting");
            return std::nullopt;
        }
    }
    return settings;
}

} // namespace engine
