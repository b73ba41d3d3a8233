/*
 * Fills a new run's registries with the engine's component types and with resolvers for two asset
 * kinds. A resolver looks up the requested name, writes the result through the request's untyped
 * element pointer and returns an empty string; on failure it returns a message and leaves the
 * element alone. Both capture this, so they search the libraries as they stand at the time of the
 * request.
 */
#include "engine/scene/RunContext.h"

#include "engine/audio/AudioClipRef.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine {

RunContext::RunContext() {
    types_.Register<AudioSource>();
    types_.Register<BoxCollider>();
    types_.Register<Camera>();
    types_.Register<Light>();
    types_.Register<LineRenderer>();
    types_.Register<MeshFilter>();
    types_.Register<MeshRenderer>();
    types_.Register<ParticleSystem>();
    types_.Register<SpriteRenderer>();
    types_.Register<Button>();
    types_.Register<Canvas>();
    types_.Register<Image>();
    types_.Register<RectTransform>();
    types_.Register<Text>();
    types_.Register<Toggle>();

    // Clips are named by their file under sounds/ (music under sounds/music/), or by name alone.
    assets_.Register("clip", [this](const AssetRequest& request) -> std::string {
        constexpr std::string_view folder = "sounds/";
        std::string_view name = request.name;
        // The prefixes come off in this order, so "sounds/music/theme", "music/theme" and "theme"
        // all look up "theme".
        if (name.substr(0, folder.size()) == folder) name.remove_prefix(folder.size());
        if (name.substr(0, 6) == "music/") name.remove_prefix(6);
        const AudioClip* clip = sounds_.Find(name);
        if (!clip) return "no sound \"" + std::string(request.name) + "\"";
        // Nothing checks the cast: a "clip" request must point at an AudioClipRef.
        static_cast<AudioClipRef*>(request.element)->clip = clip;
        return "";
    });
    assets_.Register("material", [this](const AssetRequest& request) -> std::string {
        std::string error;
        // Material names carry no extension, so "materials/block" finds the made file
        // "materials/block.json"; without one, null is passed on.
        MaterialRef material = materials_.Find(request.name, request.contentRoot,
                                               made_.Find(std::string(request.name) + ".json"), error);
        if (!material) return error;
        *static_cast<MaterialRef*>(request.element) = material;
        return "";
    });
}

} // namespace engine
