/*
 * Keeps an object's place in the tree, its local transform and a world pose computed on demand.
 * World-space setters convert to local values through the parent, and local setters end in
 * TransformChanged, which drops cached poses downwards and reports the change to the world. The
 * getters for world position, rotation and matrix climb the parents and cache what they find.
 */
#include "engine/core/SceneObject.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/EulerAngles.h"
#include "engine/core/ObjectRegistry.h"
#include "engine/core/World.h"

namespace engine {

SceneObject::SceneObject(World& world, std::string_view name) : world_(&world), name_(name) {
    ObjectRegistry::Register(*this);
}

// Components go first, in reverse order of attachment, while the object they belong to still exists.
SceneObject::~SceneObject() {
    while (!components_.Empty())
        components_.PopBack();
    children_.clear();
}

bool SceneObject::IsTemplate() const {
    return template_;
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // A root has no parent to switch it off, so true is passed for it.
    world_->RefreshActive(*this, parent_ ? parent_->activeInHierarchy_ : true);
}

SceneObject* SceneObject::FindChild(std::string_view name) const {
    for (const auto& child : children_)
        if (child->name_ == name) return child.get();
    return nullptr;
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorldPose) {
    if (parent == parent_) return;
    for (SceneObject* ancestor = parent; ancestor; ancestor = ancestor->parent_)
        if (ancestor == this) return; // an object cannot go under its own descendant
    // Read before parent_ changes, since these getters climb through it.
    glm::vec3 position = Position();
    glm::quat rotation = Rotation();
    glm::vec3 scale = LossyScale();
    std::unique_ptr<SceneObject> self = world_->Detach(*this);
    parent_ = parent;
    if (parent) {
        template_ = parent->template_;
        if (colliderBelow_) parent->MarkColliderBelow();
        parent->children_.push_back(std::move(self));
    } else {
        (template_ ? world_->templateRoots_ : world_->sceneRoots_).push_back(std::move(self));
    }
    if (keepWorldPose) {
        SetPosition(position);
        SetRotation(rotation);
        glm::vec3 parentScale = parent ? parent->LossyScale() : glm::vec3(1.0f);
        // A world scale of 2 under a parent of scale 4 becomes a local scale of 0.5.
        SetLocalScale(scale / parentScale);
    }
    // When the world pose is not kept, this call is what discards the values cached under the
    // former parent.
    TransformChanged();
    world_->stepListDirty_ = true;
    world_->RefreshActive(*this, parent ? parent->activeInHierarchy_ : true);
}

// Every ancestor of a marked object is marked, so the walk up stops at the first marked one.
void SceneObject::MarkColliderBelow() {
    for (SceneObject* object = this; object && !object->colliderBelow_; object = object->parent_)
        object->colliderBelow_ = true;
}

void SceneObject::MarkChanged() {
    ++changeEpoch_;
    world_->ListChange(*this);
}

void SceneObject::TransformChanged() {
    ForgetWorldPose();
    MarkChanged();
}

void SceneObject::ForgetWorldPose() {
    if (!worldPositionKnown_ && !worldMatrixKnown_ && !worldRotationKnown_) return;
    worldPositionKnown_ = false;
    worldMatrixKnown_ = false;
    worldRotationKnown_ = false;
    for (const auto& child : children_)
        child->ForgetWorldPose();
}

glm::vec3 SceneObject::LocalEulerAngles() const {
    return EulerFromQuat(localRotation_);
}
void SceneObject::SetLocalEulerAngles(glm::vec3 degrees) {
    SetLocalRotation(QuatFromEuler(degrees));
}

glm::mat4 SceneObject::LocalMatrix() const {
    // A point is scaled first, then rotated, then moved: with scale 2, a quarter turn about z and
    // position (5, 0, 0), the point (1, 0, 0) goes to (2, 0, 0), (0, 2, 0) and finally (5, 2, 0).
    glm::mat4 matrix = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_);
    return glm::scale(matrix, localScale_);
}

glm::mat4 SceneObject::LocalToWorld() const {
    if (!worldMatrixKnown_) {
        // Going through the parent's own getter fills its cache too, which upholds the rule that
        // lets ForgetWorldPose stop early.
        worldMatrix_ = parent_ ? parent_->LocalToWorld() * LocalMatrix() : LocalMatrix();
        worldMatrixKnown_ = true;
    }
    return worldMatrix_;
}

glm::vec3 SceneObject::Position() const {
    if (!worldPositionKnown_) {
        // The object's own rotation and scale do not move its origin, so the parent's matrix is
        // enough.
        worldPosition_ =
            parent_ ? glm::vec3(parent_->LocalToWorld() * glm::vec4(localPosition_, 1.0f)) : localPosition_;
        worldPositionKnown_ = true;
    }
    return worldPosition_;
}

void SceneObject::SetPosition(glm::vec3 position) {
    SetLocalPosition(parent_ ? glm::vec3(parent_->WorldToLocal() * glm::vec4(position, 1.0f)) : position);
}

glm::quat SceneObject::Rotation() const {
    if (!worldRotationKnown_) {
        worldRotation_ = parent_ ? parent_->Rotation() * localRotation_ : localRotation_;
        worldRotationKnown_ = true;
    }
    return worldRotation_;
}

void SceneObject::SetRotation(glm::quat rotation) {
    // World rotation is parent times local, so the parent's inverse has to stand on the left.
    SetLocalRotation(parent_ ? glm::inverse(parent_->Rotation()) * rotation : rotation);
}

glm::vec3 SceneObject::LossyScale() const {
    // Scales multiply per axis and ignore rotation, so below a rotated, unevenly scaled parent the
    // result only approximates what LocalToWorld does.
    return parent_ ? parent_->LossyScale() * localScale_ : localScale_;
}

Component& SceneObject::Attach(std::unique_ptr<Component> component, const TypeInfo& type) {
    Component& attached = *component;
    attached.owner_ = this;
    attached.world_ = world_;
    attached.type_ = &type;
    attached.ownerActive_ = activeInHierarchy_;
    ObjectRegistry::Register(attached);
    // The move passes on ownership but leaves the component where it is, so `attached` stays
    // valid. Its owner, world and type are set before the registry and the world get to see it.
    components_.PushBack(type, std::move(component));
    world_->OnAttached(attached);
    return attached;
}

} // namespace engine
