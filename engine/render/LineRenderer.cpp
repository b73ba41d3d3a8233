/*
 * Copies the shared material once, so later edits change this line alone.
 */
#include "engine/render/LineRenderer.h"

namespace engine {

Material& LineRenderer::GetMaterial() {
    if (!instance_) instance_ = std::make_shared<Material>(sharedMaterial ? *sharedMaterial : Material());
    return *instance_;
}

} // namespace engine
