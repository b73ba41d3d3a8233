#include "engine/render/FrameChange.h"

#include <cstring>
#include <span>

namespace engine {
namespace {

// FNV-1a over the bytes of plain values. The draw items hashed whole have no padding (every
// member is four bytes wide); sprites, which end in two flags, are hashed member by member.
class Hasher {
public:
    void Bytes(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i)
            value_ = (value_ ^ bytes[i]) * 0x100000001b3ull;
    }
    template <typename T> void Add(const T& value) { Bytes(&value, sizeof value); }
    template <typename T> void Items(std::span<const T> items) {
        Add(items.size());
        if (!items.empty()) Bytes(items.data(), items.size_bytes());
    }
    uint64_t Value() const { return value_; }

private:
    uint64_t value_ = 0xcbf29ce484222325ull;
};

// Frames come at the display's own pace: one a hair early still counts as a period on.
constexpr double kFrameSlack = 0.9;

} // namespace

uint64_t FrameChange::Hash(const RenderFrame& frame, glm::ivec2 size) {
    Hasher hash;
    hash.Add(size);
    const ViewCamera& camera = frame.camera();
    hash.Add(camera.view);
    hash.Add(camera.projection);
    hash.Add(camera.position);
    hash.Add(frame.lightDirection());
    hash.Add(frame.lightColor());
    hash.Add(frame.ambient());
    hash.Add(frame.clearColor());
    hash.Add(frame.fogDensity());
    hash.Items(frame.pointLights());
    hash.Items(frame.meshes());
    hash.Items(frame.lines());
    hash.Items(frame.particles());
    hash.Add(frame.sprites().size());
    for (const SpriteItem& sprite : frame.sprites()) {
        hash.Add(sprite.model);
        hash.Add(sprite.color);
        hash.Add(sprite.texture);
        hash.Add(sprite.mirrorX);
        hash.Add(sprite.additive);
    }
    hash.Items(frame.ui());
    for (const UiItem& item : frame.ui())
        if (item.kind == UiItem::Kind::Text) {
            const std::string_view text = frame.Text(item);
            hash.Bytes(text.data(), text.size());
        }
    return hash.Value();
}

bool FrameChange::ShouldDraw(const RenderFrame& frame, glm::ivec2 size, double now, bool acting) {
    if (acting) lastActed_ = now;
    const uint64_t shown = Hash(frame, size);
    if (drawn_ && shown == shown_) return false;
    const bool lively = now - lastActed_ < kActingTime;
    if (drawn_ && !lively && now - lastDrawn_ < motionPeriod_ * kFrameSlack) return false;
    drawn_ = true;
    shown_ = shown;
    lastDrawn_ = now;
    return true;
}

} // namespace engine
