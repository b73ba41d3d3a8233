/*
 * Keeps pointers to type descriptions under their names: re-adding a name replaces its entry,
 * unknown names give null.
 */
#include "engine/core/TypeRegistry.h"

namespace engine {

void TypeRegistry::Add(const TypeInfo& info) {
    types_[info.name] = &info;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    auto found = types_.find(name);
    return found == types_.end() ? nullptr : found->second;
}

} // namespace engine
