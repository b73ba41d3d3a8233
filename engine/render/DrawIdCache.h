#pragma once
// A draw-list id remembered beside the name it was made for, so that a collection meeting the same
// name again compares a few bytes instead of hashing and looking it up every frame. Names too long
// for its buffer are looked up each time.
#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "engine/render/DrawIds.h"

namespace engine {

class DrawIdCache {
public:
    template <class Lookup> std::uint32_t Get(const DrawIds& ids, std::string_view name, Lookup lookup) {
        if (serial_ == ids.Serial() && name.size() == length_ &&
            std::memcmp(name.data(), text_.data(), length_) == 0)
            return id_;
        id_ = lookup(name);
        serial_ = name.size() <= text_.size() ? ids.Serial() : 0;
        length_ = static_cast<std::uint8_t>(name.size() <= text_.size() ? name.size() : 0);
        std::memcpy(text_.data(), name.data(), length_);
        return id_;
    }

private:
    std::uint64_t serial_ = 0; // of the ids it was made with; 0: none
    std::uint32_t id_ = 0;
    std::uint8_t length_ = 0;
    std::array<char, 19> text_{};
};

} // namespace engine
