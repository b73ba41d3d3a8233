#pragma once
// Where a KeyValueStore keeps its values from one run to the next (an SQLite file, say).
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/Log.h"

namespace engine {

using StoreValue = std::variant<std::string, std::int32_t, float>;
using StoreEntries = std::map<std::string, StoreValue, std::less<>>;

// How a save folds one key that this run changed into what the file holds now, which other runs
// sharing the file may have saved meanwhile.
class StoreMerge {
public:
    virtual ~StoreMerge() = default;
    // The value to write under `key`, which this run changed from `synced` (what the file held when
    // this run last read or saved it) to `mine`, given what the file holds at this save; a null
    // value is a key that is missing, and nullopt deletes the key.
    virtual std::optional<StoreValue> Merge(std::string_view key, const StoreValue* synced,
                                            const StoreValue* mine, const StoreEntries& file) const = 0;
    // Whether `key` means something only within one run (a flag between its own parts): after a
    // save the run keeps its own value there instead of taking the one another run saved.
    virtual bool RunsOwn(std::string_view key) const = 0;
};

class StoreBackend {
public:
    virtual ~StoreBackend() = default;

    // What was made durable before. A backend that cannot read it reports that itself and
    // gives an empty store.
    virtual StoreEntries Load() = 0;
    // One save, all or nothing, in a transaction that holds off every other run's: reads what is
    // durable now into `entries` and lets `edit` change them (told whether a store was there at all:
    // a new or replaced file holds none), then makes the result durable. On success `entries` holds
    // what is durable; false (reported by the backend) when it could not, and then what was durable
    // before stays durable.
    virtual bool Save(const std::function<void(StoreEntries& entries, bool found)>& edit,
                      StoreEntries& entries) = 0;

    // Also told each failure the backend reports, as the line it logs: a host without a visible
    // log (a browser page) shows it to the player.
    void OnFailure(std::function<void(std::string_view)> listener) { onFailure_ = std::move(listener); }

protected:
    // Logs one line made of `parts` and tells the listener.
    template <typename... Parts> void ReportFailure(const Parts&... parts) const {
        std::ostringstream line;
        (line << ... << parts);
        Log::Write(line.str());
        if (onFailure_) onFailure_(line.str());
    }

private:
    std::function<void(std::string_view)> onFailure_;
};

} // namespace engine
