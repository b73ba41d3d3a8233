#include "engine/render/FrameChange.h"

#include "engine/core/ByteHash.h"

namespace engine {
namespace {

// Frames come at the display's own pace: one a hair early still counts as a period on.
constexpr double kFrameSlack = 0.9;

} // namespace

// The draw items hashed whole have no padding (every member is four bytes wide); sprites, which
// end in two flags, are hashed member by member.
uint64_t FrameChange::Hash(const RenderFrame& frame, glm::ivec2 size) {
    ByteHash hash;
    hash.AddValue(size);
    const ViewCamera& camera = frame.camera();
    hash.AddValue(camera.view);
    hash.AddValue(camera.projection);
    hash.AddValue(camera.position);
    hash.AddValue(frame.lightDirection());
    hash.AddValue(frame.lightColor());
    hash.AddValue(frame.ambient());
    hash.AddValue(frame.clearColor());
    hash.AddValue(frame.fogDensity());
    hash.AddItems(frame.pointLights());
    hash.AddItems(frame.meshes());
    hash.AddItems(frame.lines());
    hash.AddItems(frame.particles());
    hash.AddValue(frame.sprites().size());
    for (const SpriteItem& sprite : frame.sprites()) {
        hash.AddValue(sprite.model);
        hash.AddValue(sprite.color);
        hash.AddValue(sprite.texture);
        hash.AddValue(sprite.mirrorX);
        hash.AddValue(sprite.additive);
    }
    hash.AddItems(frame.ui());
    for (const UiItem& item : frame.ui())
        if (item.kind == UiItem::Kind::Text) {
            const std::string_view text = frame.Text(item);
            hash.Add(text);
        }
    return hash.Value();
}

bool FrameChange::ShouldDraw(const RenderFrame& frame, glm::ivec2 size, double now, bool acting) {
    if (acting) lastActed_ = now;
    lively_ = now - lastActed_ < kActingTime;
    const uint64_t shown = Hash(frame, size);
    if (drawn_ && shown == shown_) return false;
    if (drawn_ && !lively_ && now - lastDrawn_ < motionPeriod_ * kFrameSlack) return false;
    drawn_ = true;
    shown_ = shown;
    lastDrawn_ = now;
    return true;
}

} // namespace engine
