/*
 * Appends each kind of item to its own vector in call order and packs all text bytes into one
 * string, which the UI items refer to by offset. Clear starts a new frame, the Add calls fill it,
 * and the accessors hand out spans over it. Those spans and views go stale at the next append or
 * Clear, so filling must be finished before reading starts.
 */
#include "engine/render/RenderFrame.h"

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>

namespace engine {

ViewCamera ViewCamera::FromPose(glm::vec3 position, glm::quat rotation, float verticalFov, float aspect,
                                float nearPlane, float farPlane) {
    ViewCamera camera;
    camera.position = position;
    // Both axes turn with the same rotation, so up stays perpendicular to forward even when the
    // camera faces straight down, where a fixed world up would leave lookAtLH without a sideways
    // axis.
    const glm::vec3 forward = rotation * glm::vec3(0, 0, 1);
    const glm::vec3 up = rotation * glm::vec3(0, 1, 0);
    camera.view = glm::lookAtLH(position, position + forward, up);
    camera.projection = glm::perspectiveLH_NO(verticalFov, aspect, nearPlane, farPlane);
    return camera;
}

RenderFrame::RenderFrame() {
    meshes_.reserve(2048);
    lines_.reserve(512);
    sprites_.reserve(256);
    particles_.reserve(4096);
    ui_.reserve(512);
    textPool_.reserve(8192);
}

void RenderFrame::Clear() {
    // The camera, main light, clear colour and fog are not reset; they hold until set again.
    pointLightCount_ = 0;
    meshes_.clear();
    lines_.clear();
    sprites_.clear();
    particles_.clear();
    ui_.clear();
    textPool_.clear();
}

void RenderFrame::SetMainLight(glm::vec3 direction, glm::vec3 color, glm::vec3 ambient) {
    // The direction must not be zero: normalising a zero vector gives NaN.
    lightDirection_ = glm::normalize(direction);
    lightColor_ = color;
    ambient_ = ambient;
}

void RenderFrame::AddPointLight(const PointLight& light) {
    if (pointLightCount_ < kMaxPointLights) {
        pointLights_[pointLightCount_++] = light;
    }
}

void RenderFrame::AddParticles(std::span<const ParticlePoint> points) {
    particles_.insert(particles_.end(), points.begin(), points.end());
}

void RenderFrame::AddRect(UiRect rect, glm::vec4 color, float cornerRadius) {
    UiItem item;
    item.kind = UiItem::Kind::Rect;
    item.rect = rect;
    item.color = color;
    item.cornerRadius = cornerRadius;
    ui_.push_back(item);
}

void RenderFrame::AddRing(UiRect rect, glm::vec4 color, float cornerRadius, float width) {
    AddRect(rect, color, cornerRadius);
    ui_.back().ringWidth = width;
}

void RenderFrame::AddImage(UiRect rect, TextureId texture, glm::vec4 tint, float cornerRadius,
                           glm::vec4 uvRect) {
    UiItem item;
    item.kind = UiItem::Kind::Bitmap;
    item.rect = rect;
    item.color = tint;
    item.cornerRadius = cornerRadius;
    item.texture = texture;
    item.uvRect = uvRect;
    ui_.push_back(item);
}

void RenderFrame::AddText(std::string_view utf8, UiRect rect, float pixelSize, glm::vec4 color,
                          TextAlign horizontal, TextAlign vertical, bool wrap) {
    UiItem item;
    item.kind = UiItem::Kind::Text;
    item.rect = rect;
    item.color = color;
    // Read before the append: with 5 bytes in the pool, a 2-byte text gets start 5 and length 2.
    // Offsets outlive a reallocation of the string, pointers would not.
    item.textStart = static_cast<uint32_t>(textPool_.size());
    item.textLength = static_cast<uint32_t>(utf8.size());
    item.pixelSize = pixelSize;
    item.horizontal = horizontal;
    item.vertical = vertical;
    item.wrap = wrap;
    textPool_.append(utf8);
    ui_.push_back(item);
}

} // namespace engine
