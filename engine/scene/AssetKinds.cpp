/*
 * Keeps one resolver per asset kind in a map; looking up an unregistered kind gives nullptr and
 * adds nothing.
 */
#include "engine/scene/AssetKinds.h"

namespace engine {

void AssetKinds::Register(std::string kind, AssetResolver resolver) {
    kinds_[std::move(kind)] = std::move(resolver);
}

const AssetResolver* AssetKinds::Find(std::string_view kind) const {
    auto found = kinds_.find(kind);
    return found == kinds_.end() ? nullptr : &found->second;
}

} // namespace engine
