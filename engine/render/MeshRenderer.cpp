/*
 * Copies the shared material once, so later edits change this renderer alone.
 */
#include "engine/render/MeshRenderer.h"

namespace engine {

Material& MeshRenderer::GetMaterial() {
    if (!instance_) instance_ = std::make_shared<Material>(sharedMaterial ? *sharedMaterial : Material());
    return *instance_;
}

} // namespace engine
