#pragma once
// FNV-1a over bytes: a quick hash of plain values that is the same on every run for the same
// bytes. Values hashed whole must have no padding, or their padding bytes count too.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <type_traits>

namespace engine {

class ByteHash {
public:
    void Add(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i)
            value_ = (value_ ^ bytes[i]) * 0x100000001b3ull;
    }
    void Add(std::string_view text) { Add(text.data(), text.size()); }
    template <class T>
    requires std::is_trivially_copyable_v<T>
    void AddValue(const T& value) { Add(&value, sizeof value); }
    // The count, then every item's bytes.
    template <class T> void AddItems(std::span<const T> items) {
        AddValue(items.size());
        if (!items.empty()) Add(items.data(), items.size_bytes());
    }
    std::uint64_t Value() const { return value_; }

private:
    std::uint64_t value_ = 0xcbf29ce484222325ull;
};

} // namespace engine
