#pragma once
// Base of everything a handle can point at. Objects are registered in the process-wide
// ObjectRegistry while they live; a copy is a new, unregistered object.
#include "engine/core/ObjectId.h"

namespace engine {

class Object {
public:
    Object() = default;
    Object(const Object&) {}
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    ObjectId Id() const { return id_; }

private:
    friend class ObjectRegistry;
    ObjectId id_;
};

} // namespace engine
