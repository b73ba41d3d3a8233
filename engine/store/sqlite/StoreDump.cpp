/*
 * Prints a store as text on `out` and sends every message to `err`, so a script reading `out` sees
 * entries only. The path is checked first, then a single SqliteStore::ReadFile call fills a sorted
 * map, and nothing reaches `out` unless that read succeeds. Each entry's key goes through
 * WriteQuoted when NeedsQuotes asks for it, and its value through ValueWriter, which picks the
 * form by the type held.
 */
#include "engine/store/sqlite/StoreDump.h"

#include <charconv>
#include <cstdio>
#include <string>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/store/DataDirectory.h"
#include "engine/store/sqlite/SqliteStore.h"

namespace engine {

namespace {

bool NeedsQuotes(std::string_view text) {
    if (text.empty()) return true;
    // Bytes are taken as unsigned so that those from 0x80 up, as in UTF-8 text, do not compare
    // below the space and force quotes.
    for (unsigned char c : text) {
        if (c <= ' ' || c == 0x7F || c == '"' || c == '\\') return true;
    }
    return false;
}

void WriteQuoted(std::ostream& out, std::string_view text) {
    out << '"';
    for (unsigned char c : text) {
        switch (c) {
        case '"':
            out << "\\\"";
            break;
        case '\\':
            out << "\\\\";
            break;
        case '\n':
            out << "\\n";
            break;
        case '\r':
            out << "\\r";
            break;
        case '\t':
            out << "\\t";
            break;
        default:
            if (c < ' ' || c == 0x7F) {
                // Holds four characters and the terminating null: byte 0x1B becomes \x1B.
                char escape[5];
                std::snprintf(escape, sizeof escape, "\\x%02X", c);
                out << escape;
            } else {
                out << static_cast<char>(c);
            }
        }
    }
    out << '"';
}

struct ValueWriter {
    std::ostream& out;
    void operator()(const std::string& text) const {
        out << "string ";
        WriteQuoted(out, text);
    }
    void operator()(std::int32_t number) const { out << "int " << number; }
    void operator()(float number) const {
        char text[32];
        // The shortest form of a float fits well within 32 characters, so the error code is not
        // looked at. to_chars writes no terminating null, so the length comes from `end`.
        auto end = std::to_chars(text, text + sizeof text, number).ptr;
        out << "float " << std::string_view(text, static_cast<std::size_t>(end - text));
    }
};

} // namespace

int DumpStore(const std::filesystem::path& dataDirectory, std::int32_t applicationId, std::ostream& out,
              std::ostream& err) {
    std::filesystem::path file = StoreFile(dataDirectory);
    std::error_code status;
    if (std::filesystem::exists(dataDirectory, status) &&
        !std::filesystem::is_directory(dataDirectory, status)) {
        Log::WriteTo(err, dataDirectory, " is not a folder, so it holds no progress store.");
        return 1;
    }
    if (!std::filesystem::exists(file, status)) {
        Log::WriteTo(err, "there is no progress store at ", file, " yet; it is empty.");
        return 0;
    }
    if (!std::filesystem::is_regular_file(file, status)) {
        Log::WriteTo(err, file, " is not a regular file, so it holds no progress store.");
        return 1;
    }
    StoreEntries entries;
    std::string error;
    if (SqliteStore::ReadFile(file, applicationId, entries, error) != SqliteStore::ReadOutcome::Read) {
        Log::WriteTo(err, "the progress store ", file, " cannot be read (", error, ").");
        return 1;
    }
    // A successful read can still leave text here, naming the rows it left out; the dump goes on
    // and returns 0.
    if (!error.empty()) Log::WriteTo(err, error, ".");
    for (const auto& [key, value] : entries) {
        if (NeedsQuotes(key)) {
            WriteQuoted(out, key);
        } else {
            out << key;
        }
        out << ' ';
        std::visit(ValueWriter{out}, value);
        out << '\n';
    }
    return 0;
}

} // namespace engine
