/*
 * Builds the renderer's meshes and textures by name and caches the ids, so that asking again costs
 * one map lookup. Both maps are searched with the string_view itself; a std::string is made only
 * when a new name is stored.
 */
#include "engine/render/gl/MeshLibrary.h"

#include "engine/core/Log.h"
#include "engine/render/ProceduralImages.h"

namespace engine {

MeshId MeshLibrary::Mesh(std::string_view name) {
    if (auto found = meshes_.find(name); found != meshes_.end()) return found->second;
    bool known = true;
    MeshId mesh = renderer_.CreateMesh(registry_.Build(name, &known));
    if (!known) Log::Write("unknown mesh \"", name, "\"; drawing a box");
    // An unknown name is stored as well, so its box is built once and the log gets one line
    // instead of one per frame.
    meshes_.emplace(std::string(name), mesh);
    return mesh;
}

TextureId MeshLibrary::Texture(std::string_view name) {
    // No texture means plain white, which leaves the material's colour unchanged when the shader
    // multiplies by it.
    if (name.empty()) return kWhiteTexture;
    if (auto found = textures_.find(name); found != textures_.end()) return found->second;
    TextureId texture = kWhiteTexture;
    if (name == "dot")
        texture = renderer_.CreateTexture(MakeSoftDotImage(64), false);
    else if (name == "flow")
        texture = renderer_.CreateTexture(MakeFlowImage(128, 16), true);
    else if (name == "flowLongDashes")
        texture = renderer_.CreateTexture(MakeFlowImage(128, 16, 1, 0.75f), true);
    else if (name == "flowDashes")
        texture = renderer_.CreateTexture(MakeFlowImage(128, 16, 2, 0.5f), true);
    else if (name == "flowDots")
        texture = renderer_.CreateTexture(MakeFlowImage(128, 16, 5, 0.25f), true);
    else if (name == "turnArrow")
        texture = renderer_.CreateTexture(MakeTurnArrowImage(128, 0.2f), false);
    else if (name == "dashedSquare")
        texture = renderer_.CreateTexture(MakeDashedSquareImage(128, 3, 0.14f), false);
    else if (name == "ring")
        texture = renderer_.CreateTexture(MakeDashedRingImage(128, 6, 0.18f), false);
    else
        Log::Write("unknown texture \"", name, "\"");
    // Unknown names are kept with the white texture, so they too are logged just once.
    textures_.emplace(std::string(name), texture);
    return texture;
}

} // namespace engine
