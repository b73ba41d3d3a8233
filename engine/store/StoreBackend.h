#pragma once
// Where a KeyValueStore keeps its values from one run to the next (an SQLite file, say).
#include <cstdint>
#include <map>
#include <string>
#include <variant>

namespace engine {

using StoreValue = std::variant<std::string, std::int32_t, float>;
using StoreEntries = std::map<std::string, StoreValue, std::less<>>;

class StoreBackend {
public:
    virtual ~StoreBackend() = default;

    // What was made durable before. A backend that cannot read it reports that itself and
    // gives an empty store.
    virtual StoreEntries Load() = 0;
    // Makes `entries` durable, all or nothing; false (reported by the backend) when it could not,
    // and then what was durable before stays durable.
    virtual bool Save(const StoreEntries& entries) = 0;
};

} // namespace engine
