#pragma once
// Every key of a data folder's store with its value written out, as a finished run left them.
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <variant>

#include "app/Identity.h"
#include "engine/store/DataDirectory.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/sqlite/SqliteStore.h"

namespace support {

inline std::map<std::string, std::string> StoreDump(const std::filesystem::path& data) {
    engine::KeyValueStore store(
        std::make_unique<engine::SqliteStore>(engine::StoreFile(data), app::kStoreMark));
    std::map<std::string, std::string> entries;
    for (const auto& [key, value] : store.Entries())
        entries[key] = std::visit(
            [](const auto& v) {
                std::ostringstream out;
                out << v;
                return out.str();
            },
            value);
    return entries;
}

} // namespace support
