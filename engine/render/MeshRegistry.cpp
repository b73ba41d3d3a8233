/*
 * Maps mesh names to functions that build them. The constructor registers the generic shapes
 * first, so a game can replace one by registering its name again; no geometry is made until Build,
 * which makes it anew at each call.
 */
#include "engine/render/MeshRegistry.h"

namespace engine {

MeshRegistry::MeshRegistry() {
    Register("box", [] { return MakeBox(glm::vec3(1.0f)); });
    Register("tile", [] { return MakeTile(1.0f, 1.0f, 0.2f, 0.06f); });
    Register("cylinder", [] { return MakeCylinder(0.5f, 1.0f, 32); });
    Register("torus", [] { return MakeTorus(0.4f, 0.1f, 40, 12); });
    Register("cone", [] { return MakeCone(0.5f, 1.0f, 32); });
    Register("pyramid", [] { return MakeCone(0.5f, 1.0f, 4); });
    Register("quad", [] { return MakeQuad(); });
}

void MeshRegistry::Register(std::string name, Builder build) {
    builders_[std::move(name)] = std::move(build);
}

MeshData MeshRegistry::Build(std::string_view name, bool* known) const {
    const auto found = builders_.find(name);
    // Lets the caller tell a real box from the fallback.
    if (known) *known = found != builders_.end();
    return found != builders_.end() ? found->second() : MakeBox(glm::vec3(1.0f));
}

} // namespace engine
