#pragma once
// Writing a small file so that it is there in full or not changed at all.
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Writes `bytes` to `path` through a new file beside it, checking every write, then renames it
// over `path`: a reader sees the old file or the new one, never a part, and a symbolic link planted
// at `path` is replaced rather than written through. A folder, a FIFO or a device at `path` is
// refused. False on failure, saying why in `error`; nothing is left behind then.
bool WriteWholeFile(const std::filesystem::path& path, std::string_view bytes, std::string& error);

} // namespace engine
