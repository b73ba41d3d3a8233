#pragma once
// A scene object's components, in order, each beside its exact type. The first few live inside the
// object itself, so that testing a struck object's tag and finding its component by type read the
// object's own neighbouring cache lines rather than two separate heap blocks; an object with more
// components moves them all to one heap block.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>

#include "engine/core/Component.h"

namespace engine {

struct TypeInfo;

class ComponentSlots {
public:
    struct Slot {
        const TypeInfo* type = nullptr;
        std::unique_ptr<Component> component;
    };
    static constexpr std::uint32_t kInline = 4;

    ComponentSlots() = default;
    ComponentSlots(const ComponentSlots&) = delete;
    ComponentSlots& operator=(const ComponentSlots&) = delete;
    // Last to first, each one no longer counted while it is destroyed, so that a look-up from a
    // dying component sees only the ones still whole.
    ~ComponentSlots() {
        while (count_ > 0)
            PopBack();
    }

    std::size_t Size() const { return count_; }
    bool Empty() const { return count_ == 0; }
    // Decided by the capacity, beside the count, so that an object with few components never
    // reads the heap pointer.
    Slot* Data() { return capacity_ > kInline ? heap_.get() : inline_; }
    const Slot* Data() const { return capacity_ > kInline ? heap_.get() : inline_; }
    const Slot& operator[](std::size_t index) const { return Data()[index]; }
    const Slot* begin() const { return Data(); }
    const Slot* end() const { return Data() + count_; }

    void PushBack(const TypeInfo& type, std::unique_ptr<Component> component) {
        if (count_ == capacity_) Grow();
        Slot& slot = Data()[count_];
        slot.type = &type;
        slot.component = std::move(component);
        ++count_;
    }
    void PopBack() {
        Slot& slot = Data()[--count_];
        slot.type = nullptr;
        slot.component.reset();
    }

private:
    void Grow() {
        const std::uint32_t capacity = capacity_ * 2;
        auto grown = std::make_unique<Slot[]>(capacity);
        Slot* from = Data();
        for (std::uint32_t i = 0; i < count_; ++i)
            grown[i] = std::move(from[i]);
        heap_ = std::move(grown);
        capacity_ = capacity;
    }

    // The count first: an object places these slots right after its tag.
    std::uint32_t count_ = 0;
    std::uint32_t capacity_ = kInline;
    Slot inline_[kInline];
    std::unique_ptr<Slot[]> heap_;
};

} // namespace engine
