#pragma once
// A reference to a scene object or component that turns null when its target is destroyed.
// Handles are what objects keep of one another; a raw pointer from Get() must not outlive the frame.
#include <cstdint>
#include <type_traits>

#include "engine/core/ObjectRegistry.h"

namespace engine {

class UntypedHandle {
public:
    UntypedHandle() = default;
    explicit UntypedHandle(ObjectId id) : id_(id) {}

    ObjectId Id() const { return id_; }
    void Reset(ObjectId id = {}) {
        id_ = id;
        foundAt_ = kNotFound;
    }
    // What the handle found last is still the answer while no object has gone since: a handle
    // read every frame then leaves the registry's table alone, which on a large board is a cache
    // miss of its own for each handle.
    Object* GetObject() const {
        const std::uint64_t departures = ObjectRegistry::Departures();
        if (foundAt_ != departures) {
            found_ = ObjectRegistry::Resolve(id_);
            foundAt_ = departures;
        }
        return found_;
    }
    explicit operator bool() const { return GetObject() != nullptr; }
    friend bool operator==(const UntypedHandle& a, const UntypedHandle& b) { return a.id_ == b.id_; }

protected:
    // For a target known to be alive.
    explicit UntypedHandle(Object& target)
        : id_(target.Id()), found_(id_ ? &target : nullptr), foundAt_(ObjectRegistry::Departures()) {}

private:
    static constexpr std::uint64_t kNotFound = ~std::uint64_t{0};
    ObjectId id_;
    mutable Object* found_ = nullptr;
    mutable std::uint64_t foundAt_ = kNotFound; // the registry's departures when found_ was found
};

template <class T> class Handle : public UntypedHandle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(const T* target) : Handle(target ? Handle(*target) : Handle()) {}
    Handle(const T& target) : UntypedHandle(const_cast<T&>(target)) {}
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Handle(const Handle<U>& other) : UntypedHandle(other.Id()) {}

    // The type was checked when the handle was made, and an id never resolves to another object.
    T* Get() const { return static_cast<T*>(GetObject()); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    friend bool operator==(const Handle& a, const Handle& b) { return a.Id() == b.Id(); }
    friend bool operator==(const Handle& handle, const T* target) { return handle.Get() == target; }
};

} // namespace engine
