#pragma once
// Type descriptions of components: the fields a content file may set, by name, and the public
// operations a UI control may call, by name. Each component class names itself with
// `static constexpr std::string_view kTypeName` and may list its fields and operations in
// `static void Describe(TypeBuilder<T>&)`; a run makes it nameable in content files by
// registering it with its TypeRegistry.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Handle.h"

namespace engine {

class Component;
class SceneObject;

enum class FieldKind { Bool, Int, Float, String, Vec2, Vec3, Color, ObjectRef, ComponentRef, Asset, Binding };

// What a field type is to content files. Asset types add their own specialisation.
template <class T> struct FieldTraits;
template <> struct FieldTraits<bool> { static constexpr FieldKind kind = FieldKind::Bool; };
template <> struct FieldTraits<int> { static constexpr FieldKind kind = FieldKind::Int; };
template <> struct FieldTraits<float> { static constexpr FieldKind kind = FieldKind::Float; };
template <> struct FieldTraits<std::string> { static constexpr FieldKind kind = FieldKind::String; };
template <> struct FieldTraits<glm::vec2> { static constexpr FieldKind kind = FieldKind::Vec2; };
template <> struct FieldTraits<glm::vec3> { static constexpr FieldKind kind = FieldKind::Vec3; };
template <> struct FieldTraits<glm::vec4> { static constexpr FieldKind kind = FieldKind::Color; };
template <class T> struct FieldTraits<Handle<T>> {
    static constexpr FieldKind kind =
        std::is_same_v<T, SceneObject> ? FieldKind::ObjectRef : FieldKind::ComponentRef;
};

using Argument = std::variant<std::monostate, bool, int, float, std::string, Handle<SceneObject>>;

// A control's binding: call the operation of this name on the target component, with the argument.
struct OperationBinding {
    Handle<Component> target;
    std::string operation;
    Argument argument;

    // Calls the operation if the target still exists and has it; returns whether it did.
    bool Invoke() const;
};
template <> struct FieldTraits<OperationBinding> { static constexpr FieldKind kind = FieldKind::Binding; };

struct FieldInfo {
    std::string name;
    FieldKind kind = FieldKind::Int; // of the element, for lists
    bool isList = false;
    std::string_view assetKind; // for FieldKind::Asset
    // The field itself (a list: the std::vector).
    std::function<void*(Component&)> address;
    // Lists only: resize, and the address of element i.
    std::function<void(Component&, std::size_t)> resize;
    std::function<std::size_t(Component&)> size;
    std::function<void*(Component&, std::size_t)> element;
    // References only: the element seen as a handle, and whether a component fits the field.
    UntypedHandle& (*asHandle)(void* element) = nullptr;
    bool (*accepts)(Component&) = nullptr;

    // Every reference this field holds (one, or each list element).
    void ForEachHandle(Component& component, const std::function<void(UntypedHandle&)>& visit) const;
};

struct OperationInfo {
    std::string name;
    std::size_t argumentIndex = 0; // the Argument alternative it takes; 0 for none
    std::function<void(Component&, const Argument&)> invoke;
};

struct TypeInfo {
    std::string name;
    std::function<std::unique_ptr<Component>()> create;
    std::function<std::unique_ptr<Component>(const Component&)> clone;
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;

    const FieldInfo* FindField(std::string_view fieldName) const;
    const OperationInfo* FindOperation(std::string_view operationName) const;

    template <class T> static const TypeInfo& Of();
};

namespace detail {
template <class T> struct IsVector : std::false_type {};
template <class T> struct IsVector<std::vector<T>> : std::true_type { using Element = T; };
template <class T> struct HandleTarget {};
template <class T> struct HandleTarget<Handle<T>> { using Type = T; };
template <class A> constexpr std::size_t ArgumentIndex() {
    using Plain = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<Plain, bool>)
        return 1;
    else if constexpr (std::is_same_v<Plain, int>)
        return 2;
    else if constexpr (std::is_same_v<Plain, float>)
        return 3;
    else if constexpr (std::is_same_v<Plain, std::string>)
        return 4;
    else if constexpr (std::is_same_v<Plain, Handle<SceneObject>>)
        return 5;
    else
        static_assert(sizeof(A) == 0, "operations take bool, int, float, std::string or Handle<SceneObject>");
}
} // namespace detail

template <class T> class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <class F> TypeBuilder& Field(std::string name, F T::*member) {
        FieldInfo field;
        field.name = std::move(name);
        field.address = [member](Component& c) -> void* { return &(static_cast<T&>(c).*member); };
        using Element = typename std::conditional_t<detail::IsVector<F>::value, detail::IsVector<F>,
                                                    std::type_identity<F>>::type;
        if constexpr (detail::IsVector<F>::value) {
            using E = typename detail::IsVector<F>::Element;
            field.isList = true;
            field.resize = [member](Component& c, std::size_t n) { (static_cast<T&>(c).*member).resize(n); };
            field.size = [member](Component& c) { return (static_cast<T&>(c).*member).size(); };
            field.element = [member](Component& c, std::size_t i) -> void* {
                return &(static_cast<T&>(c).*member)[i];
            };
            Describe<E>(field);
        } else {
            Describe<Element>(field);
        }
        info_.fields.push_back(std::move(field));
        return *this;
    }

    template <class R, class... A> TypeBuilder& Operation(std::string name, R (T::*method)(A...)) {
        static_assert(sizeof...(A) <= 1, "operations take at most one argument");
        OperationInfo operation;
        operation.name = std::move(name);
        if constexpr (sizeof...(A) == 0) {
            operation.invoke = [method](Component& c, const Argument&) { (static_cast<T&>(c).*method)(); };
        } else {
            using First = std::remove_cvref_t<std::tuple_element_t<0, std::tuple<A...>>>;
            constexpr std::size_t index = detail::ArgumentIndex<First>();
            operation.argumentIndex = index;
            operation.invoke = [method](Component& c, const Argument& argument) {
                if (argument.index() == index)
                    (static_cast<T&>(c).*method)(std::get<index>(argument));
                else
                    (static_cast<T&>(c).*method)(First{});
            };
        }
        info_.operations.push_back(std::move(operation));
        return *this;
    }

private:
    template <class E> static void Describe(FieldInfo& field) {
        field.kind = FieldTraits<E>::kind;
        if constexpr (FieldTraits<E>::kind == FieldKind::Asset) field.assetKind = FieldTraits<E>::assetKind;
        if constexpr (FieldTraits<E>::kind == FieldKind::ObjectRef ||
                      FieldTraits<E>::kind == FieldKind::ComponentRef) {
            field.asHandle = [](void* element) -> UntypedHandle& { return *static_cast<E*>(element); };
            using Target = typename detail::HandleTarget<E>::Type;
            if constexpr (FieldTraits<E>::kind == FieldKind::ComponentRef)
                field.accepts = [](Component& c) { return dynamic_cast<Target*>(&c) != nullptr; };
        }
    }

    TypeInfo& info_;
};

template <class T> const TypeInfo& TypeInfo::Of() {
    static const TypeInfo info = [] {
        TypeInfo built;
        built.name = std::string(T::kTypeName);
        if constexpr (std::is_default_constructible_v<T>)
            built.create = [] { return std::unique_ptr<Component>(new T()); };
        built.clone = [](const Component& c) {
            return std::unique_ptr<Component>(new T(static_cast<const T&>(c)));
        };
        if constexpr (requires(TypeBuilder<T> & b) { T::Describe(b); }) {
            TypeBuilder<T> builder(built);
            T::Describe(builder);
        }
        return built;
    }();
    return info;
}

} // namespace engine
