#pragma once
// A content file's JSON, with the place in the text of every value in it, so that any fault (in
// the syntax, or in a value that a reader refuses) is reported as "FILE:LINE:COLUMN: message".
// Every content file kind (scenes, templates, the build list, materials, sounds, settings) is
// read through this one reader.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include <nlohmann/json.hpp>

namespace engine {

class JsonText {
public:
    using Json = nlohmann::json;

    // Parses `text`; on failure sets `error` to "FILE:LINE:COLUMN: malformed JSON: ...".
    static std::optional<JsonText> Parse(std::string file, std::string_view text, std::string& error);

    const Json& Root() const { return *root_; }

    // "FILE:LINE:COLUMN" of a value of this document (1-based, the column counted in bytes);
    // just "FILE" for a value that is not part of it.
    std::string Place(const Json& value) const;
    // The same for the key that names a member of an object; an array element's or the root's
    // own place.
    std::string KeyPlace(const Json& value) const;
    // "PLACE: message", the fault found at a value or at the key of a member.
    std::string Fault(const Json& value, std::string_view message) const;
    std::string KeyFault(const Json& value, std::string_view message) const;

private:
    struct Position {
        std::uint32_t line = 0;
        std::uint32_t column = 0;
    };
    struct Places {
        Position value;
        Position key;
    };

    JsonText(std::string file, std::unique_ptr<Json> root) : file_(std::move(file)), root_(std::move(root)) {}
    void Locate(std::string_view text);
    std::string Shown(const Json& value, bool key) const;

    std::string file_;
    // On the heap, so that the places (found by the address of each value) survive a move.
    std::unique_ptr<Json> root_;
    std::unordered_map<const Json*, Places> places_;
};

} // namespace engine
