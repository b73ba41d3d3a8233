#pragma once
// A scene object: name, tag, layer, active flag, place in the hierarchy, transform and components.
// Children are owned by their parent and kept in order; roots are owned by the world.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/core/ComponentSlots.h"
#include "engine/core/Name.h"
#include "engine/core/TypeInfo.h"

namespace engine {

class World;

// Aligned to a cache line, so that what a beam reads fills exactly the first two lines.
class alignas(64) SceneObject : public Object {
public:
    ~SceneObject() override;

    World& GetWorld() const { return *world_; }

    const std::string& GetName() const { return name_; }
    void SetName(std::string_view name) { name_ = name; }
    const std::string& Tag() const { return tag_.Text(); }
    bool CompareTag(std::string_view tag) const { return tag_.Text() == tag; }
    // An interned tag compares as a number, without loading and comparing its text.
    bool CompareTag(Name tag) const { return tag_ == tag; }
    void SetTag(std::string_view tag) { tag_ = Name(tag); }
    int Layer() const { return layer_; }
    void SetLayer(int layer) {
        layer_ = layer;
        MarkChanged();
    }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool IsTemplate() const;

    SceneObject* Parent() const { return parent_; }
    std::size_t ChildCount() const { return children_.size(); }
    SceneObject& Child(std::size_t index) const { return *children_[index]; }
    SceneObject* FindChild(std::string_view name) const;
    // Moves this object under `parent` (null: to the roots of its scene), keeping its world pose
    // when `keepWorldPose` is set.
    void SetParent(SceneObject* parent, bool keepWorldPose = true);

    glm::vec3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(glm::vec3 position) {
        localPosition_ = position;
        TransformChanged();
    }
    glm::quat LocalRotation() const { return localRotation_; }
    void SetLocalRotation(glm::quat rotation) {
        localRotation_ = glm::normalize(rotation);
        TransformChanged();
    }
    // Gives back a rotation read from LocalRotation() to the last bit: it is of unit length
    // already, and normalising it again can move it by a rounding step.
    void RestoreLocalRotation(glm::quat rotation) {
        localRotation_ = rotation;
        TransformChanged();
    }
    glm::vec3 LocalScale() const { return localScale_; }
    void SetLocalScale(glm::vec3 scale) {
        localScale_ = scale;
        TransformChanged();
    }
    // Moves on whenever any transform, active flag or enabled flag anywhere changes: systems that
    // mirror the scene (physics) resynchronise only when it has.
    static std::uint64_t ChangeEpoch() { return changeEpoch_; }
    // Set for good once a collider is mirrored from this object or from one below it (and kept
    // on the new parents of an object moved elsewhere): the physics mirror need not walk below an
    // object that never had one, such as an indicator that spins every frame.
    bool ColliderBelow() const { return colliderBelow_; }
    void MarkColliderBelow();
    // Degrees, each in [0, 360); applied z first, then x, then y.
    glm::vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(glm::vec3 degrees);

    glm::vec3 Position() const;
    void SetPosition(glm::vec3 position);
    glm::quat Rotation() const;
    void SetRotation(glm::quat rotation);
    glm::vec3 LossyScale() const;
    glm::vec3 Forward() const { return Rotation() * glm::vec3(0.0f, 0.0f, 1.0f); }
    glm::vec3 Up() const { return Rotation() * glm::vec3(0.0f, 1.0f, 0.0f); }
    glm::mat4 LocalToWorld() const;
    glm::mat4 WorldToLocal() const { return glm::inverse(LocalToWorld()); }

    template <class T, class... Args> T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *component;
        Attach(std::move(component), TypeInfo::Of<T>());
        return added;
    }
    Component& AddComponent(const TypeInfo& type) { return Attach(type.create(), type); }

    template <class T> T* GetComponent() const {
        if constexpr (std::is_final_v<T>) {
            // Nothing derives from a final type: it is found by its type alone, without a visit to
            // every component before it (a cache miss each on a large scene) and a cast of each.
            const TypeInfo* wanted = &TypeInfo::Of<T>();
            for (const auto& slot : components_)
                if (slot.type == wanted) return static_cast<T*>(slot.component.get());
        } else {
            for (const auto& slot : components_)
                if (auto* found = dynamic_cast<T*>(slot.component.get())) return found;
        }
        return nullptr;
    }
    // Each component of type T, in order; `visit` must not add or remove components.
    template <class T, class Visit> void ForEachComponent(Visit&& visit) const {
        for (const auto& slot : components_) {
            if constexpr (std::is_final_v<T>) {
                if (slot.type == &TypeInfo::Of<T>()) visit(static_cast<T&>(*slot.component));
            } else if (auto* found = dynamic_cast<T*>(slot.component.get())) {
                visit(*found);
            }
        }
    }
    std::size_t ComponentCount() const { return components_.Size(); }
    Component& ComponentAt(std::size_t index) const { return *components_[index].component; }
    const TypeInfo& ComponentTypeAt(std::size_t index) const { return *components_[index].type; }

private:
    friend class World;
    SceneObject(World& world, std::string_view name);
    Component& Attach(std::unique_ptr<Component> component, const TypeInfo& type);
    glm::mat4 LocalMatrix() const;
    // Moves the change epoch on and lists this object among the world's changes.
    void MarkChanged();
    // A moved object and everything under it compute their world pose again on the next look-up.
    void TransformChanged();
    void ForgetWorldPose();

    friend class Component;
    friend class TweenSystem;
    static inline std::uint64_t changeEpoch_ = 0;

    // What a beam reads of the objects it starts from and strikes (the tag, the components by type,
    // the world pose) comes first and together, in the first two cache lines of the object.
    Name tag_{"Untagged"};
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool changeListed_ = false; // in the world's list of changes
    bool colliderBelow_ = false;
    bool template_ = false;
    // The world pose as last computed, valid until this object or one above it moves: a look-up
    // of a piece's place then reads the object's own memory instead of walking and multiplying up
    // its parents. An object's cache is only ever valid when its parent's is, so forgetting stops
    // at the first object that has nothing cached.
    mutable bool worldPositionKnown_ = false;
    mutable bool worldRotationKnown_ = false;
    mutable bool worldMatrixKnown_ = false;
    mutable glm::vec3 worldPosition_{0.0f};
    mutable glm::quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    ComponentSlots components_;
    SceneObject* parent_ = nullptr;
    World* world_;
    int layer_ = 0;
    bool destroyQueued_ = false;
    mutable std::uint32_t runningTweens_ = 0; // the tween system's, of this object
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    mutable glm::mat4 worldMatrix_{1.0f};
    std::string name_;
    std::vector<std::unique_ptr<SceneObject>> children_;
};

} // namespace engine
