#pragma once
// Where a KeyValueStore keeps its values from one run to the next (an SQLite file, say).
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/Log.h"

namespace engine {

using StoreValue = std::variant<std::string, std::int32_t, float>;
using StoreEntries = std::map<std::string, StoreValue, std::less<>>;

// What a run changed since its last save: whether it deleted every key first, and the keys it
// wrote since (a changed key missing from the entries was deleted).
struct StoreChanges {
    bool deletedAll = false;
    std::set<std::string, std::less<>> keys;

    bool Empty() const { return !deletedAll && keys.empty(); }
};

class StoreBackend {
public:
    virtual ~StoreBackend() = default;

    // What was made durable before. A backend that cannot read it reports that itself and
    // gives an empty store.
    virtual StoreEntries Load() = 0;
    // Makes `changes` durable, taking their values from `entries`, all or nothing, and leaves
    // every other durable key as it is, so that another run saving to the same place keeps what
    // it wrote; false (reported by the backend) when it could not, and then what was durable
    // before stays durable.
    virtual bool Save(const StoreEntries& entries, const StoreChanges& changes) = 0;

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
