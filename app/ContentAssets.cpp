/*
 * Registers how the asset kinds "clip" and "material" are resolved: each handler looks the name up
 * in its library and writes the result through the request's untyped element pointer. An empty
 * string means success, other text is the error.
 */
#include "app/ContentAssets.h"

#include "engine/audio/AudioClipRef.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/scene/AssetKinds.h"

namespace app {

void RegisterContentAssets(engine::SoundLibrary& sounds, engine::MaterialLibrary& materials) {
    // The handlers capture the libraries by reference, so both must outlive the registration.
    engine::AssetKinds::Register("clip", [&sounds](const engine::AssetRequest& request) -> std::string {
        constexpr std::string_view folder = "sounds/";
        std::string_view name = request.name;
        // The prefixes come off in this order, so "sounds/music/theme" is looked up as "theme".
        if (name.substr(0, folder.size()) == folder) name.remove_prefix(folder.size());
        if (name.substr(0, 6) == "music/") name.remove_prefix(6);
        const engine::AudioClip* clip = sounds.Find(name);
        if (!clip) return "no sound \"" + std::string(request.name) + "\"";
        static_cast<engine::AudioClipRef*>(request.element)->clip = clip;
        return "";
    });
    engine::AssetKinds::Register("material", [&materials](const engine::AssetRequest& request) -> std::string {
        std::string error;
        engine::MaterialRef material = materials.Find(request.name, request.contentRoot, error);
        if (!material) return error;
        *static_cast<engine::MaterialRef*>(request.element) = material;
        return "";
    });
}

} // namespace app
