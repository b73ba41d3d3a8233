/*
 * Hands the audio, physics, render and UI component classes to TypeRegistry, one explicit call per
 * class, when RegisterEngineTypes is run.
 */
#include "engine/scene/EngineTypes.h"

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

// Nothing here runs at static initialisation, so call this before preparing content that names
// these types. The list is kept by hand: a new component needs both its include above and a line
// here.
void RegisterEngineTypes() {
    TypeRegistry::Register<AudioSource>();
    TypeRegistry::Register<BoxCollider>();
    TypeRegistry::Register<Camera>();
    TypeRegistry::Register<Light>();
    TypeRegistry::Register<LineRenderer>();
    TypeRegistry::Register<MeshFilter>();
    TypeRegistry::Register<MeshRenderer>();
    TypeRegistry::Register<ParticleSystem>();
    TypeRegistry::Register<SpriteRenderer>();
    // The engine/ui types start here; the calls follow the order of the includes, which makes a
    // missing one easy to spot.
    TypeRegistry::Register<Button>();
    TypeRegistry::Register<Canvas>();
    TypeRegistry::Register<Image>();
    TypeRegistry::Register<RectTransform>();
    TypeRegistry::Register<Text>();
    TypeRegistry::Register<Toggle>();
}

} // namespace engine
