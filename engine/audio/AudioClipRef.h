#pragma once
// A component's reference to a clip of the sound library (which outlives every scene). Content
// files name clips as assets of kind "clip".
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/core/TypeInfo.h"

namespace engine {

struct AudioClipRef {
    const AudioClip* clip = nullptr;
    explicit operator bool() const { return clip != nullptr; }
    friend bool operator==(const AudioClipRef&, const AudioClipRef&) = default;
};

template <> struct FieldTraits<AudioClipRef> {
    static constexpr FieldKind kind = FieldKind::Asset;
    static constexpr std::string_view assetKind = "clip";
};

} // namespace engine
