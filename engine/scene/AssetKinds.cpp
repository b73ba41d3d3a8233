#include "engine/scene/AssetKinds.h"

#include <map>

namespace engine {

namespace {
std::map<std::string, AssetResolver, std::less<>>& Kinds() {
    static std::map<std::string, AssetResolver, std::less<>> kinds;
    return kinds;
}
} // namespace

void AssetKinds::Register(std::string kind, AssetResolver resolver) {
    Kinds()[std::move(kind)] = std::move(resolver);
}

const AssetResolver* AssetKinds::Find(std::string_view kind) {
    auto found = Kinds().find(kind);
    return found == Kinds().end() ? nullptr : &found->second;
}

} // namespace engine
