/*
 * Works with component descriptions at run time: it finds fields and operations by exact name,
 * visits the references a field holds, and calls an operation bound by name. An unknown name gives
 * null from the lookups, which Invoke turns into false.
 */
#include "engine/core/TypeInfo.h"

#include "engine/core/Component.h"

namespace engine {

void FieldInfo::ForEachHandle(Component& component, const std::function<void(UntypedHandle&)>& visit) const {
    // A binding refers to its target and, maybe, to an object passed as its argument.
    auto visitElement = [&](void* value) {
        if (asHandle) {
            visit(asHandle(value));
        } else if (kind == FieldKind::Binding) {
            auto& binding = *static_cast<OperationBinding*>(value);
            visit(binding.target);
            if (auto* object = std::get_if<Handle<SceneObject>>(&binding.argument)) visit(*object);
        }
    };
    if (!asHandle && kind != FieldKind::Binding) return;
    if (!isList) {
        visitElement(address(component));
        return;
    }
    // The size is read once, so `visit` must not shrink the list.
    for (std::size_t i = 0, n = size(component); i < n; ++i)
        visitElement(element(component, i));
}

bool OperationBinding::Invoke() const {
    Component* component = target.Get();
    if (!component) return false;
    const OperationInfo* found = component->Type().FindOperation(operation);
    if (!found) return false;
    // An argument of the wrong type still counts as a call: operations built by TypeBuilder then
    // get a default value, such as 0 for an int.
    found->invoke(*component, argument);
    return true;
}

const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const {
    for (const auto& field : fields)
        if (field.name == fieldName) return &field;
    return nullptr;
}

const OperationInfo* TypeInfo::FindOperation(std::string_view operationName) const {
    for (const auto& operation : operations)
        if (operation.name == operationName) return &operation;
    return nullptr;
}

} // namespace engine
