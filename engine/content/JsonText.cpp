#include "engine/content/JsonText.h"

#include <algorithm>
#include <vector>

namespace engine {

std::optional<JsonText> JsonText::Parse(std::string file, std::string_view text, std::string& error) {
    auto root = std::make_unique<Json>();
    try {
        *root = Json::parse(text.begin(), text.end());
    } catch (const Json::parse_error& e) {
        // The byte is where the parser gave up (1-based); count lines up to it ourselves, so the
        // position is the same whatever nlohmann's own wording.
        std::size_t end = std::min<std::size_t>(e.byte == 0 ? 0 : e.byte - 1, text.size());
        std::size_t line = 1 + static_cast<std::size_t>(std::count(text.begin(), text.begin() + end, '\n'));
        std::size_t lineStart = text.rfind('\n', end == 0 ? 0 : end - 1);
        std::size_t column = lineStart == std::string_view::npos || end == 0 ? end + 1 : end - lineStart;
        std::string what = e.what();
        std::size_t detail = what.find(": ", what.find("parse error"));
        error = file + ":" + std::to_string(line) + ":" + std::to_string(column) +
                ": malformed JSON: " + (detail == std::string::npos ? what : what.substr(detail + 2));
        return std::nullopt;
    } catch (const std::exception& e) {
        error = file + ": malformed JSON: " + e.what();
        return std::nullopt;
    }
    JsonText parsed(std::move(file), std::move(root));
    parsed.Locate(text);
    return parsed;
}

// Walks the text, which the parser has just accepted, in step with the parsed values and notes
// where each one begins. The walk keeps its own stack: a deeply nested file must not overflow
// the thread's.
void JsonText::Locate(std::string_view text) {
    std::size_t at = 0, line = 1, lineStart = 0;
    if (text.substr(0, 3) == "\xEF\xBB\xBF") at = 3; // the parser skips a byte order mark too
    auto skipSpace = [&] {
        while (at < text.size() &&
               (text[at] == ' ' || text[at] == '\t' || text[at] == '\r' || text[at] == '\n')) {
            if (text[at] == '\n') {
                ++line;
                lineStart = at + 1;
            }
            ++at;
        }
    };
    auto here = [&] {
        return Position{static_cast<std::uint32_t>(line), static_cast<std::uint32_t>(at - lineStart + 1)};
    };
    // Past a string token; its text between the quotes, still escaped.
    auto skipString = [&] {
        std::size_t start = ++at;
        while (at < text.size() && text[at] != '"')
            at += text[at] == '\\' ? 2 : 1;
        return text.substr(start, at++ - start);
    };
    auto keyOf = [&](std::string_view raw) {
        if (raw.find('\\') == std::string_view::npos) return std::string(raw);
        return Json::parse("\"" + std::string(raw) + "\"").get<std::string>();
    };

    // An open object or array and its parsed value; null inside the earlier of two members with
    // the same key, whose value the later one replaced.
    struct Open {
        const Json* value;
        bool isObject;
        std::size_t next = 0;
    };
    std::vector<Open> open;
    const Json* value = root_.get();
    Position key{};
    bool first = true;
    while (true) {
        skipSpace();
        const Position start = here();
        if (value) places_[value] = Places{start, first ? start : key};
        first = false;
        const char c = at < text.size() ? text[at] : '\0';
        bool closed = false;
        if (c == '{' || c == '[') {
            ++at;
            const bool isObject = c == '{';
            const bool matches = value && (isObject ? value->is_object() : value->is_array());
            open.push_back(Open{matches ? value : nullptr, isObject});
            skipSpace();
            if (at < text.size() && text[at] == (isObject ? '}' : ']')) {
                ++at;
                open.pop_back();
                closed = true;
            }
        } else {
            if (c == '"')
                skipString();
            else
                while (at < text.size() && text[at] != ',' && text[at] != ']' && text[at] != '}' &&
                       text[at] != ' ' && text[at] != '\t' && text[at] != '\r' && text[at] != '\n')
                    ++at;
            closed = true;
        }
        // After a whole value: close what ends here, then find the next member or element.
        while (closed) {
            if (open.empty()) return;
            skipSpace();
            if (at < text.size() && text[at] == ',') {
                ++at;
                closed = false;
            } else {
                ++at;
                open.pop_back();
            }
        }
        Open& parent = open.back();
        skipSpace();
        key = here();
        if (parent.isObject) {
            const std::string name = keyOf(skipString());
            skipSpace();
            ++at; // the colon
            auto member = parent.value ? parent.value->find(name) : Json::const_iterator();
            value = parent.value && member != parent.value->end() ? &*member : nullptr;
        } else {
            const std::size_t index = parent.next++;
            value = parent.value && index < parent.value->size() ? &(*parent.value)[index] : nullptr;
        }
    }
}

std::string JsonText::Shown(const Json& value, bool key) const {
    auto found = places_.find(&value);
    if (found == places_.end()) return file_;
    const Position& position = key ? found->second.key : found->second.value;
    return file_ + ":" + std::to_string(position.line) + ":" + std::to_string(position.column);
}

std::string JsonText::Place(const Json& value) const {
    return Shown(value, false);
}

std::string JsonText::KeyPlace(const Json& value) const {
    return Shown(value, true);
}

std::string JsonText::Fault(const Json& value, std::string_view message) const {
    return Place(value) + ": " + std::string(message);
}

std::string JsonText::KeyFault(const Json& value, std::string_view message) const {
    return KeyPlace(value) + ": " + std::string(message);
}

} // namespace engine
