#pragma once
// A reference to a scene object or component that turns null when its target is destroyed.
// Handles are what objects keep of one another; a raw pointer from Get() must not outlive the frame.
#include <type_traits>

#include "engine/core/ObjectRegistry.h"

namespace engine {

class UntypedHandle {
public:
    UntypedHandle() = default;
    explicit UntypedHandle(ObjectId id) : id_(id) {}

    ObjectId Id() const { return id_; }
    void Reset(ObjectId id = {}) { id_ = id; }
    Object* GetObject() const { return ObjectRegistry::Resolve(id_); }
    explicit operator bool() const { return GetObject() != nullptr; }
    friend bool operator==(const UntypedHandle&, const UntypedHandle&) = default;

protected:
    ObjectId id_;
};

template <class T> class Handle : public UntypedHandle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(const T* target) : UntypedHandle(target ? target->Id() : ObjectId{}) {}
    Handle(const T& target) : UntypedHandle(target.Id()) {}
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Handle(const Handle<U>& other) : UntypedHandle(other.Id()) {}

    // The type was checked when the handle was made, and an id never resolves to another object.
    T* Get() const { return static_cast<T*>(GetObject()); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    friend bool operator==(const Handle&, const Handle&) = default;
    friend bool operator==(const Handle& handle, const T* target) { return handle.Get() == target; }
};

} // namespace engine
