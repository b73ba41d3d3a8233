#pragma once
// The component types that content files may name in one run, by their type names.
#include <map>
#include <string>
#include <string_view>

#include "engine/core/TypeInfo.h"

namespace engine {

class TypeRegistry {
public:
    template <class T> void Register() { Add(TypeInfo::Of<T>()); }
    const TypeInfo* Find(std::string_view name) const;

private:
    void Add(const TypeInfo& info);

    std::map<std::string, const TypeInfo*, std::less<>> types_;
};

} // namespace engine
