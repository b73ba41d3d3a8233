#pragma once
// Prints a progress store for a person or a script to read: the application's `--store-dump`.
#include <cstdint>
#include <filesystem>
#include <ostream>

namespace engine {

// Writes one line per key of the store in the data folder (an SQLite store marked with
// `applicationId`), sorted by key bytes: `<key> <kind> <value>`, kind being string, int or float.
// Strings are always quoted, keys only when they hold a space, a quote, a backslash, a control
// character or nothing; inside quotes \" \\ \n \r \t and \xHH escape what would be unclear.
// Floats print in their shortest exact form ("1", "0.1", "nan"). Returns 0 on success (a missing
// store is empty, noted on `err`), 1 with a message on `err` when the store cannot be read.
// Unlike a run, the dump never moves an unreadable store aside.
int DumpStore(const std::filesystem::path& dataDirectory, std::int32_t applicationId, std::ostream& out,
              std::ostream& err);

} // namespace engine
