#include "engine/render/gl/MeshLibrary.h"

#include <cstdio>

#include "engine/render/Meshes.h"
#include "engine/render/ProceduralImages.h"

namespace engine {

MeshData MeshLibrary::Build(std::string_view name, bool* known) {
    if (known) *known = true;
    if (name == "box") return MakeBox(glm::vec3(1.0f));
    if (name == "tile") return MakeTile(1.0f, 1.0f, 0.2f, 0.06f);
    if (name == "cylinder") return MakeCylinder(0.5f, 1.0f, 32);
    if (name == "torus") return MakeTorus(0.4f, 0.1f, 40, 12);
    if (name == "cone") return MakeCone(0.5f, 1.0f, 32);
    if (name == "pyramid") return MakeCone(0.5f, 1.0f, 4);
    if (name == "quad") return MakeQuad();
    if (name == "mark:circle") return MakeMark(MarkShape::Circle, 0.5f);
    if (name == "mark:triangle") return MakeMark(MarkShape::Triangle, 0.5f);
    if (name == "mark:square") return MakeMark(MarkShape::Square, 0.5f);
    if (name == "mark:diamond") return MakeMark(MarkShape::Diamond, 0.5f);
    constexpr std::string_view holed = "holedBox:";
    if (name.substr(0, holed.size()) == holed) {
        HoledBoxDesc desc;
        std::string_view faces = name.substr(holed.size());
        bool valid = faces.size() % 2 == 0;
        for (std::size_t i = 0; valid && i < faces.size(); i += 2) {
            std::string_view face = faces.substr(i, 2);
            if (face == "+x")
                desc.faceMask |= BoxFacePosX;
            else if (face == "-x")
                desc.faceMask |= BoxFaceNegX;
            else if (face == "+y")
                desc.faceMask |= BoxFacePosY;
            else if (face == "-y")
                desc.faceMask |= BoxFaceNegY;
            else if (face == "+z")
                desc.faceMask |= BoxFacePosZ;
            else if (face == "-z")
                desc.faceMask |= BoxFaceNegZ;
            else
                valid = false;
        }
        if (valid) return MakeHoledBox(desc);
    }
    if (known) *known = false;
    return MakeBox(glm::vec3(1.0f));
}

MeshId MeshLibrary::Mesh(std::string_view name) {
    if (auto found = meshes_.find(name); found != meshes_.end()) return found->second;
    bool known = true;
    MeshId mesh = renderer_.CreateMesh(Build(name, &known));
    if (!known)
        std::fprintf(stderr, "prism-relay: unknown mesh \"%.*s\"; drawing a box\n", int(name.size()),
                     name.data());
    meshes_.emplace(std::string(name), mesh);
    return mesh;
}

TextureId MeshLibrary::Texture(std::string_view name) {
    if (name.empty()) return kWhiteTexture;
    if (auto found = textures_.find(name); found != textures_.end()) return found->second;
    TextureId texture = kWhiteTexture;
    if (name == "dot")
        texture = renderer_.CreateTexture(MakeSoftDotImage(64), false);
    else if (name == "flow")
        texture = renderer_.CreateTexture(MakeFlowImage(128, 16), true);
    else if (name == "ring")
        texture = renderer_.CreateTexture(MakeDashedRingImage(128, 6, 0.18f), false);
    else
        std::fprintf(stderr, "prism-relay: unknown texture \"%.*s\"\n", int(name.size()), name.data());
    textures_.emplace(std::string(name), texture);
    return texture;
}

} // namespace engine
