/*
 * Picks a locale string out of environment variables, and separately cuts the language code out of
 * such a string; neither half calls the other or keeps state.
 */
#include "engine/services/SystemLanguage.h"

namespace engine {

namespace {

std::string FirstListEntry(std::string_view list) {
    while (!list.empty()) {
        std::size_t colon = list.find(':');
        // Without a colon, substr takes the whole rest; ":ru:en" gives an empty entry first, then
        // "ru".
        std::string_view entry = list.substr(0, colon);
        if (!entry.empty()) return std::string(entry);
        if (colon == std::string_view::npos) break;
        list.remove_prefix(colon + 1);
    }
    return {};
}

bool IsAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

} // namespace

std::string SystemLocale(const EnvironmentLookup& lookup) {
    if (std::string language = FirstListEntry(lookup("LANGUAGE")); !language.empty()) return language;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (std::string value = lookup(name); !value.empty()) return value;
    }
    return {};
}

std::string SystemLocale() {
    return SystemLocale(ProcessEnvironment);
}

std::string LanguageCode(std::string_view locale) {
    std::size_t length = 0;
    while (length < locale.size() && IsAsciiLetter(locale[length]))
        ++length;
    // The letters must run up to a separator or the end: "C.UTF-8" stops after one letter and
    // "POSIX" after five, so both give "".
    bool endsThere = length == locale.size() || locale[length] == '_' || locale[length] == '-' ||
                     locale[length] == '.' || locale[length] == '@';
    if (length < 2 || length > 3 || !endsThere) return {};
    std::string code(locale.substr(0, length));
    // Setting this bit lowers ASCII letters only, which the loop above guarantees.
    for (char& c : code)
        c = static_cast<char>(c | 0x20);
    return code;
}

} // namespace engine
