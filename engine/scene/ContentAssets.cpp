/*
 * Registers resolvers that turn an asset name from a content file into a sound clip or a material
 * and write it into the field element the request points at.
 */
#include "engine/scene/ContentAssets.h"

#include "engine/audio/AudioClipRef.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/scene/AssetKinds.h"

namespace engine {

void RegisterContentAssets(SoundLibrary& sounds, MaterialLibrary& materials) {
    AssetKinds::Register("clip", [&sounds](const AssetRequest& request) -> std::string {
        constexpr std::string_view folder = "sounds/";
        std::string_view name = request.name;
        // Either prefix may be left out: "sounds/music/theme", "music/theme" and "theme" all look
        // up "theme".
        if (name.substr(0, folder.size()) == folder) name.remove_prefix(folder.size());
        if (name.substr(0, 6) == "music/") name.remove_prefix(6);
        const AudioClip* clip = sounds.Find(name);
        if (!clip) return "no sound \"" + std::string(request.name) + "\"";
        // The request carries an untyped pointer, so a field of this kind must hold an
        // AudioClipRef.
        static_cast<AudioClipRef*>(request.element)->clip = clip;
        return "";
    });
    AssetKinds::Register("material", [&materials](const AssetRequest& request) -> std::string {
        std::string error;
        MaterialRef material = materials.Find(request.name, request.contentRoot, error);
        if (!material) return error;
        *static_cast<MaterialRef*>(request.element) = material;
        return "";
    });
}

} // namespace engine
