/*
 * Turns scene and template JSON into world objects in two phases. Staging reads a file, and each
 * template it refers to, into plain records, gathering errors without touching the world; only if
 * there are none does Prepare hand back a build function that makes the objects and then fills in
 * their fields. References are kept as indices into the staged files until the build, because the
 * objects they name do not exist before it. The loader also remembers the templates it has built,
 * by key, so later loads refer to the live object instead of making another. The build function
 * uses the loader's state, so the loader must outlive it.
 */
#include "engine/scene/ContentLoader.h"

// Contents:
//   [SECTION] Staging copy     what a checked file turns into before anything is built
//   [SECTION] Objects          names, paths, transforms, children
//   [SECTION] Components       types and fields
//   [SECTION] Values           numbers, vectors, colours, references, assets, bindings
//   [SECTION] Build            the staging copy made real in a world
//   [SECTION] Loader           the public entry points

#include <cmath>
#include <limits>
#include <optional>
#include <unordered_map>
#include <variant>

#include "engine/content/JsonText.h"
#include "engine/content/JsonValues.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/World.h"
#include "engine/scene/RunContext.h"

namespace engine {

using nlohmann::json;
namespace fs = std::filesystem;

// [SECTION] Staging copy

namespace {

// Children nested deeper than any scene needs are refused, which also bounds the recursion.
constexpr int kMaxDepth = 64;
constexpr int kMaxLayer = 31;

// What a reference points at: an object (or one of its components) staged in this load, or a
// template that the world already holds.
struct Target {
    // Indexes Staging::files, and `object` indexes that file's objects. When it is -1 the live
    // handles below apply, and if those are empty too the target is a null reference.
    int file = -1;
    int object = -1;
    int component = -1; // -1: the object itself
    Handle<SceneObject> liveObject;
    Handle<Component> liveComponent;
};

// A type of its own so that the Value variant can tell an asset's name from the plain text of a
// string field.
struct AssetName {
    std::string name;
};

// Both targets stay unresolved until the build, when the handles in the real binding can be filled
// from objects that exist by then.
struct StagedBinding {
    Target target;
    std::string operation;
    Argument argument;
    Target argumentObject; // for operations that take a scene object
};

using Value = std::variant<bool, int, float, std::string, glm::vec2, glm::vec3, glm::vec4, Target, AssetName,
                           StagedBinding>;

// Staged only when its whole value was read, so a plain field has exactly one value here, while a
// list may have none.
struct StagedField {
    const FieldInfo* info = nullptr;
    std::vector<Value> values; // one for a plain field
};

// Its position in StagedObject::staged is also its component index on the built object, which is
// how targets and the build's second pass find it.
struct StagedComponent {
    const TypeInfo* type = nullptr;
    bool enabled = true;
    // Points into the file's JSON document, so it is good only until Prepare drops the documents.
    // The build reads `staged` instead.
    const json* fields = nullptr;
    std::vector<StagedField> staged;
};

// The initial values are what an object gets for each key its JSON leaves out.
struct StagedObject {
    std::string name;
    std::string path;
    std::string tag = "Untagged";
    int layer = 0;
    bool active = true;
    glm::vec3 position{0.0f};
    glm::vec3 rotation{0.0f};
    glm::vec3 scale{1.0f};
    // Index of the parent in the same file's `objects`, or -1 for a root. It is smaller than the
    // object's own index, because a parent is stored before its children are read.
    int parent = -1;
    const json* components = nullptr;
    std::vector<StagedComponent> staged;
};

struct StagedFile {
    std::string name; // as messages show it
    std::string key;  // canonical file; "" for text not read from disk
    bool isTemplate = false;
    std::optional<JsonText> document;            // while the file is read
    std::vector<StagedObject> objects;           // scene order: every parent before its children
    std::unordered_map<std::string, int> byPath; // -1: the path names more than one object
    // Filled by the build in step with `objects`, so the same index serves both lists.
    std::vector<SceneObject*> built;
};

// Where a fault is, for its message: the value at fault (or the key naming it) and what it
// belongs to.
struct Where {
    // Held by reference, like the strings below, so a Where must not outlive the file, object path
    // or key it was made from.
    const StagedFile& file;
    const std::string& object;
    std::string_view type;
    std::string_view field;
    // Position in a list field or in the component list, or -1 when the fault is not in a list.
    // For asset lists it also picks the element the resolver writes to.
    long index = -1;
    const json* at = nullptr;
    bool atKey = false;
};

// The same place, narrowed to a value inside the one at fault.
Where Inside(const Where& where, const json& value) {
    Where inside = where;
    inside.at = &value;
    inside.atKey = false;
    return inside;
}

// Builds the prefix of a message from whichever parts are set. Object "Level/Door", type "Mover",
// field "stops" and index 2 give the place in the document, then ": Level/Door: Mover.stops[2]: ".
// Without a document or a value the file's name stands in for the place.
std::string Describe(const Where& where) {
    const auto& document = where.file.document;
    std::string text = !where.at || !document ? where.file.name
                       : where.atKey          ? document->KeyPlace(*where.at)
                                              : document->Place(*where.at);
    text += ": ";
    if (!where.object.empty()) text += where.object + ": ";
    if (!where.type.empty()) text += std::string(where.type) + ".";
    text += where.field;
    if (where.index >= 0) text += "[" + std::to_string(where.index) + "]";
    return text + ": ";
}

// Phrased to follow "expected " or "expected a list of ", and describing the same JSON shapes that
// ReadValue takes for each kind.
const char* KindWord(FieldKind kind) {
    switch (kind) {
    case FieldKind::Bool:
        return "true or false";
    case FieldKind::Int:
        return "an integer";
    case FieldKind::Float:
        return "a number";
    case FieldKind::String:
        return "a string";
    case FieldKind::Vec2:
        return "[x, y]";
    case FieldKind::Vec3:
        return "[x, y, z]";
    case FieldKind::Color:
        return "a colour [r, g, b, a], [r, g, b], \"#rrggbb\" or \"#rrggbbaa\"";
    case FieldKind::ObjectRef:
        return "{\"object\": PATH}, {\"template\": FILE} or null";
    case FieldKind::ComponentRef:
        return "{\"object\": PATH, \"component\": TYPE} or null";
    case FieldKind::Asset:
        return "{\"asset\": NAME}";
    case FieldKind::Binding:
        return "{\"target\": {...}, \"operation\": NAME}";
    }
    return "";
}

// The index is OperationInfo::argumentIndex, so the order here must match the cases of the switch
// in ReadBinding: 0 for no argument up to 5 for an object.
const char* ArgumentWord(std::size_t index) {
    static const char* const words[] = {"no", "a bool", "an integer", "a number", "a string", "an object"};
    return index < std::size(words) ? words[index] : "an unknown";
}

// A value as a message shows it: a string in quotes, anything else by its JSON type (a value
// may be large or deeply nested).
std::string Shown(const json& value) {
    if (value.is_string()) return "\"" + value.get<std::string>() + "\"";
    return std::string("of JSON type ") + value.type_name();
}

// Takes whole numbers that fit an int and leaves `out` alone otherwise. A number written as 3.0 is
// refused, since JSON parsing makes it a float.
bool ReadInt(const json& value, int& out) {
    // Unsigned values come first because the library counts them as integers too. Read as int64,
    // 18446744073709551615 would turn into -1 and pass the range test below.
    if (value.is_number_unsigned()) {
        auto v = value.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return false;
        out = static_cast<int>(v);
        return true;
    }
    if (!value.is_number_integer()) return false;
    auto v = value.get<std::int64_t>();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
    out = static_cast<int>(v);
    return true;
}

} // namespace

// The state of one Prepare call: the files read so far, the errors and the scratch components. A
// successful Prepare hands it on to the build function, which then needs only the staged records
// and the loader.
struct ContentLoader::Staging {
    explicit Staging(ContentLoader& owner) : loader(owner) {}

    ContentLoader& loader;
    // Each file has its own allocation, so references to a StagedFile and the pointers into its
    // document stay valid when staging a template makes this list grow.
    std::vector<std::unique_ptr<StagedFile>> files;
    std::map<std::string, int, std::less<>> templateFiles; // canonical file -> staged file
    ContentErrors errors;
    std::map<const TypeInfo*, std::unique_ptr<Component>> scratch;

    void Fail(const Where& where, std::string_view what) {
        errors.push_back(Describe(where) + std::string(what));
    }

    // A throwaway instance of a type: what a component reference is checked against, and where
    // assets are resolved while the file is only being checked.
    Component& Scratch(const TypeInfo& type) {
        // One instance per type serves a whole Prepare call, made on first use.
        auto& slot = scratch[&type];
        if (!slot) slot = type.create();
        return *slot;
    }

    // Reads a file's objects and component types; returns its index, or -1 if the text is no
    // JSON at all.
    int StageFile(std::string name, std::string key, std::string_view text, bool isTemplate);
    // Reads every field of a staged file (references may point anywhere in it, and at templates).
    void StageFields(int fileIndex);
    // The root of a template file, staged or already in the world.
    std::optional<Target> StageTemplate(const Where& where, const std::string& name);

    void ReadObject(StagedFile& file, const json& value, int parent, const std::string& parentPath,
                    std::size_t index, int depth);
    void ReadComponentTypes(StagedFile& file, StagedObject& object);
    void ReadFields(int fileIndex, int objectIndex, StagedComponent& component);
    std::optional<Value> ReadValue(const Where& where, int fileIndex, const FieldInfo& field,
                                   const json& value, Component* scratchOwner);
    std::optional<Target> ReadTarget(const Where& where, int fileIndex, const json& value, bool wantComponent,
                                     const FieldInfo* field);
    std::optional<Value> ReadAsset(const Where& where, const FieldInfo& field, const json& value,
                                   void* element);
    std::optional<Value> ReadBinding(const Where& where, int fileIndex, const json& value);
    const TypeInfo* TypeOf(const Target& target) const;

    void Build(World& world);
    Object* Resolve(const Target& target) const;
    void Apply(Component& component, const StagedField& field) const;
    void ApplyElement(void* element, const FieldInfo& field, const Value& value) const;
};

// [SECTION] Objects

int ContentLoader::Staging::StageFile(std::string name, std::string key, std::string_view text,
                                      bool isTemplate) {
    auto file = std::make_unique<StagedFile>();
    file->name = std::move(name);
    file->key = std::move(key);
    file->isTemplate = isTemplate;
    std::string error;
    file->document = JsonText::Parse(file->name, text, error);
    // The parser's message goes in as it is, without Describe, because there is no document to
    // find a place in.
    if (!file->document) {
        errors.push_back(error);
        return -1;
    }
    const json& document = file->document->Root();
    // Where keeps a reference to the object path, so the empty path of the top level needs a
    // string that outlives each use.
    static const std::string top;
    const char* rootKey = isTemplate ? "object" : "objects";
    Where where{*file, top, {}, rootKey, -1, &document};
    if (!document.is_object() || !document.contains(rootKey)) {
        Fail(where, isTemplate ? "a template file is {\"object\": {...}} with its one root object"
                               : "a scene file is {\"objects\": [...]} with its root objects");
        return -1;
    }
    for (const auto& [entry, value] : document.items())
        if (entry != rootKey) Fail(Where{*file, top, {}, entry, -1, &value, true}, "unknown key");
    // Indexing a const JSON object by a key it lacks is undefined, so this relies on the
    // contains() test above.
    const json& roots = document[rootKey];
    if (isTemplate) {
        ReadObject(*file, roots, -1, top, 0, 0);
    } else if (!roots.is_array()) {
        Fail(Inside(where, roots), "expected a list of objects");
    } else {
        for (std::size_t i = 0; i < roots.size(); ++i)
            ReadObject(*file, roots[i], -1, top, i, 0);
    }
    // Types are read for every object before any field is, because a reference may ask for a
    // component on an object that comes later in the file.
    for (auto& object : file->objects)
        ReadComponentTypes(*file, object);
    files.push_back(std::move(file));
    return static_cast<int>(files.size()) - 1;
}

void ContentLoader::Staging::ReadObject(StagedFile& file, const json& value, int parent,
                                        const std::string& parentPath, std::size_t index, int depth) {
    // Stands in for the path until the name is known to be usable: the second child of "A/B" is
    // reported as "A/B/#1".
    std::string place = (parentPath.empty() ? "" : parentPath + "/") + "#" + std::to_string(index);
    if (!value.is_object()) {
        Fail(Where{file, place, {}, "object", -1, &value}, "expected an object {\"name\": ...}");
        return;
    }
    // Roots are at depth 0, so with a limit of 64 an object at depth 64 is still read and one at
    // 65 is refused along with its children.
    if (depth > kMaxDepth) {
        Fail(Where{file, place, {}, "children", -1, &value},
             "objects nested more than " + std::to_string(kMaxDepth) + " deep");
        return;
    }
    // A "/" in a name would make paths ambiguous, since paths are names joined with it and
    // references are looked up by the joined text.
    auto name = value.find("name");
    if (name == value.end() || !name->is_string() || name->get_ref<const std::string&>().empty() ||
        name->get_ref<const std::string&>().find('/') != std::string::npos) {
        Fail(Where{file, place, {}, "name", -1, name == value.end() ? &value : &*name},
             "every object needs a non-empty name without \"/\"");
        return;
    }
    StagedObject object;
    object.name = name->get<std::string>();
    object.path = (parentPath.empty() ? "" : parentPath + "/") + object.name;
    object.parent = parent;
    const std::string& path = object.path;
    const json* children = nullptr;
    for (const auto& [key, entry] : value.items()) {
        Where where{file, path, {}, key, -1, &entry};
        if (key == "name") continue;
        if (key == "tag") {
            if (entry.is_string() && !entry.get_ref<const std::string&>().empty())
                object.tag = entry.get<std::string>();
            else
                Fail(where, "expected a non-empty string");
        } else if (key == "layer") {
            // The value is stored before its range is tested, which does no harm: the error
            // recorded here keeps the file from being built.
            if (!ReadInt(entry, object.layer) || object.layer < 0 || object.layer > kMaxLayer)
                Fail(where, "expected an integer from 0 to " + std::to_string(kMaxLayer));
        } else if (key == "active") {
            if (entry.is_boolean())
                object.active = entry.get<bool>();
            else
                Fail(where, "expected true or false");
        } else if (key == "position" || key == "rotation" || key == "scale") {
            glm::vec3& target = key == "position"   ? object.position
                                : key == "rotation" ? object.rotation
                                                    : object.scale;
            if (!ReadVector<3>(entry, target)) Fail(where, "expected [x, y, z]");
        } else if (key == "components") {
            if (entry.is_array())
                object.components = &entry;
            else
                Fail(where, "expected a list of components");
        } else if (key == "children") {
            if (entry.is_array())
                children = &entry;
            else
                Fail(where, "expected a list of objects");
        } else {
            where.atKey = true;
            Fail(where, "unknown key");
        }
    }
    // The index this object is about to take. It is recorded under the object's path first; a
    // second object with the same path turns the entry into -1, and further ones leave it so. Two
    // siblings "Coin" under "Level" thus make "Level/Coin" unusable in references, though both are
    // still built.
    int self = static_cast<int>(file.objects.size());
    auto [slot, fresh] = file.byPath.emplace(object.path, self);
    if (!fresh) slot->second = -1;
    // `object` is moved away on the next line, and reading the children grows file.objects, so the
    // path has to be a copy rather than a reference to either.
    std::string ownPath = object.path;
    // Stored before the children are read, so that they have a valid parent index and the build
    // meets each parent first.
    file.objects.push_back(std::move(object));
    if (children)
        for (std::size_t i = 0; i < children->size(); ++i)
            ReadObject(file, (*children)[i], self, ownPath, i, depth + 1);
}

// [SECTION] Components

void ContentLoader::Staging::ReadComponentTypes(StagedFile& file, StagedObject& object) {
    if (!object.components) return;
    for (std::size_t i = 0; i < object.components->size(); ++i) {
        const json& entry = (*object.components)[i];
        Where where{file, object.path, {}, "components", static_cast<long>(i), &entry};
        if (!entry.is_object()) {
            Fail(where, "expected {\"type\": NAME, \"fields\": {...}}");
            continue;
        }
        StagedComponent component;
        // Cleared when a "type" key is there but wrong, so that the check after the loop does not
        // also complain of a missing type.
        bool ok = true;
        for (const auto& [key, value] : entry.items()) {
            const Where at = Inside(where, value);
            if (key == "type") {
                if (!value.is_string()) {
                    Fail(at, "\"type\" is the name of a component type");
                    ok = false;
                    continue;
                }
                component.type = loader.context_.Types().Find(value.get_ref<const std::string&>());
                if (!component.type) {
                    Fail(at, "unknown component type \"" + value.get<std::string>() + "\"");
                    ok = false;
                } else if (!component.type->create) {
                    Fail(at,
                         "component type \"" + value.get<std::string>() + "\" cannot be made from content");
                    ok = false;
                }
            } else if (key == "enabled") {
                if (value.is_boolean())
                    component.enabled = value.get<bool>();
                else
                    Fail(at, "\"enabled\" is true or false");
            } else if (key == "fields") {
                if (value.is_object())
                    component.fields = &value;
                else
                    Fail(at, "\"fields\" is an object of field names and values");
            } else {
                Where named = at;
                named.atKey = true;
                Fail(named, "unknown key \"" + key + "\"");
            }
        }
        if (!component.type) {
            if (ok) Fail(where, "a component needs its \"type\"");
            continue;
        }
        // Kept in file order. No component can be dropped from a file that is built, because each
        // one left out above has recorded an error.
        object.staged.push_back(std::move(component));
    }
}

// Runs after StageFile, when the file's object and component lists have stopped growing, so
// `component` stays valid even if reading a field stages more files.
void ContentLoader::Staging::StageFields(int fileIndex) {
    // Index, not reference: staging a template adds files.
    for (std::size_t o = 0; o < files[fileIndex]->objects.size(); ++o)
        for (auto& component : files[fileIndex]->objects[o].staged)
            ReadFields(fileIndex, static_cast<int>(o), component);
}

void ContentLoader::Staging::ReadFields(int fileIndex, int objectIndex, StagedComponent& component) {
    if (!component.fields) return;
    const StagedFile& file = *files[fileIndex];
    const StagedObject& object = file.objects[objectIndex];
    // The scratch component stands in for the real one, giving asset resolvers a field to write to
    // while nothing has been built.
    Component& scratchOwner = Scratch(*component.type);
    for (const auto& [key, value] : component.fields->items()) {
        Where where{file, object.path, component.type->name, key, -1, &value};
        const FieldInfo* field = component.type->FindField(key);
        if (!field) {
            where.atKey = true;
            Fail(where, "no such field");
            continue;
        }
        StagedField staged{field, {}};
        bool ok = true;
        if (field->isList) {
            if (!value.is_array()) {
                Fail(where, std::string("expected a list of ") + KindWord(field->kind));
                continue;
            }
            // The scratch list must have its elements before the loop, because an asset in it is
            // resolved straight into the element at its index.
            field->resize(scratchOwner, value.size());
            for (std::size_t i = 0; i < value.size(); ++i) {
                Where at{file, object.path, component.type->name, key, static_cast<long>(i), &value[i]};
                auto element = ReadValue(at, fileIndex, *field, value[i], &scratchOwner);
                if (element)
                    staged.values.push_back(std::move(*element));
                else
                    ok = false;
            }
        } else if (auto element = ReadValue(where, fileIndex, *field, value, &scratchOwner)) {
            staged.values.push_back(std::move(*element));
        } else {
            ok = false;
        }
        // One bad element keeps back the whole field, while the loop above still goes through the
        // rest so that each bad element gets its own message.
        if (ok) component.staged.push_back(std::move(staged));
    }
}

// [SECTION] Values

std::optional<Value> ContentLoader::Staging::ReadValue(const Where& where, int fileIndex,
                                                       const FieldInfo& field, const json& value,
                                                       Component* scratchOwner) {
    // For the kinds whose only possible fault is a wrong JSON shape. References, assets and
    // bindings report their own, more exact faults and return empty without it.
    auto fail = [&]() -> std::optional<Value> {
        Fail(where, std::string("expected ") + KindWord(field.kind));
        return std::nullopt;
    };
    switch (field.kind) {
    case FieldKind::Bool:
        if (!value.is_boolean()) return fail();
        return value.get<bool>();
    case FieldKind::Int: {
        int v;
        if (!ReadInt(value, v)) return fail();
        return v;
    }
    case FieldKind::Float: {
        float v;
        if (!ReadFloat(value, v)) return fail();
        return v;
    }
    case FieldKind::String:
        if (!value.is_string()) return fail();
        return value.get<std::string>();
    case FieldKind::Vec2: {
        glm::vec2 v;
        if (!ReadVector<2>(value, v)) return fail();
        return v;
    }
    case FieldKind::Vec3: {
        glm::vec3 v;
        if (!ReadVector<3>(value, v)) return fail();
        return v;
    }
    case FieldKind::Color: {
        glm::vec4 v;
        if (!ReadColor(value, v)) return fail();
        return v;
    }
    case FieldKind::ObjectRef:
    case FieldKind::ComponentRef: {
        auto target = ReadTarget(where, fileIndex, value, field.kind == FieldKind::ComponentRef, &field);
        if (!target) return std::nullopt;
        return *target;
    }
    // The resolver needs somewhere to write, so the address comes from the scratch component: the
    // element at where.index for a list, the field itself otherwise.
    case FieldKind::Asset: {
        void* element = field.isList ? field.element(*scratchOwner, static_cast<std::size_t>(where.index))
                                     : field.address(*scratchOwner);
        return ReadAsset(where, field, value, element);
    }
    case FieldKind::Binding:
        return ReadBinding(where, fileIndex, value);
    }
    return fail();
}

// Null when the target is an object rather than a component, or when the live component is gone;
// ReadBinding treats both as a target with no operations.
const TypeInfo* ContentLoader::Staging::TypeOf(const Target& target) const {
    if (target.file >= 0) {
        if (target.component < 0) return nullptr;
        return files[target.file]->objects[target.object].staged[target.component].type;
    }
    Component* live = target.liveComponent.Get();
    return live ? &live->Type() : nullptr;
}

// Reads a reference in two steps: first the object, by path in the same file or as the root of a
// template, then, if one is wanted, a component on it. A null `field` means the caller is reading
// a binding, where no field can narrow the choice of component.
std::optional<Target> ContentLoader::Staging::ReadTarget(const Where& where, int fileIndex, const json& value,
                                                         bool wantComponent, const FieldInfo* field) {
    // Null is a valid reference and gives an empty Target, which later resolves to a null handle.
    if (value.is_null()) return Target{};
    auto object = value.is_object() ? value.find("object") : value.end();
    auto templ = value.is_object() ? value.find("template") : value.end();
    // The two comparisons are equal when both keys are present or both are missing, so exactly one
    // of "object" and "template" gets through.
    if (!value.is_object() || (object == value.end()) == (templ == value.end())) {
        Fail(where, wantComponent
                        ? "expected {\"object\": PATH} or {\"template\": FILE}, with \"component\": TYPE"
                        : "expected {\"object\": PATH}, {\"template\": FILE} or null");
        return std::nullopt;
    }
    for (const auto& [key, entry] : value.items())
        if (key != "object" && key != "template" && key != "component") {
            Where named = Inside(where, entry);
            named.atKey = true;
            Fail(named, "unknown key \"" + key + "\" in a reference");
            return std::nullopt;
        }
    Target target;
    std::string shown;
    if (object != value.end()) {
        if (!object->is_string()) {
            Fail(Inside(where, *object), "an object path is a string");
            return std::nullopt;
        }
        shown = object->get<std::string>();
        // Paths are looked up only in the file that holds the reference, so one inside a template
        // cannot reach objects of the scene using it.
        const StagedFile& file = *files[fileIndex];
        auto found = file.byPath.find(shown);
        if (found == file.byPath.end()) {
            Fail(Inside(where, *object), "no object \"" + shown + "\" in " + file.name);
            return std::nullopt;
        }
        if (found->second < 0) {
            Fail(Inside(where, *object), "\"" + shown + "\" names more than one object");
            return std::nullopt;
        }
        target.file = fileIndex;
        target.object = found->second;
    } else {
        if (!templ->is_string()) {
            Fail(Inside(where, *templ), "a template is named by its file");
            return std::nullopt;
        }
        shown = templ->get<std::string>();
        auto root = StageTemplate(Inside(where, *templ), shown);
        if (!root) return std::nullopt;
        target = *root;
    }

    auto component = value.find("component");
    const TypeInfo* wanted = nullptr;
    if (component != value.end()) {
        if (!wantComponent) {
            Fail(Inside(where, *component), "this field holds an object, not a component");
            return std::nullopt;
        }
        // `wanted` is assigned inside the condition, after the string test that get_ref needs.
        if (!component->is_string() ||
            !(wanted = loader.context_.Types().Find(component->get_ref<const std::string&>()))) {
            Fail(Inside(where, *component), "unknown component type " + Shown(*component));
            return std::nullopt;
        }
    } else if (wantComponent && !field) {
        Fail(where, "a binding names the component of its target");
        return std::nullopt;
    }
    if (!wantComponent) return target;

    // The first component that is of the type asked for (if any) and fits the field.
    auto fits = [&](const TypeInfo& type, Component& instance) {
        // A named type must match exactly, as the type descriptions are compared by address.
        // Without a name, the field's own `accepts` test decides, and a field without that test
        // takes the first component.
        return (!wanted || &type == wanted) && (!field || !field->accepts || field->accepts(instance));
    };
    if (target.file >= 0) {
        // Staged components do not exist yet, so the scratch instance of each type answers for
        // them. For staged types A, B, B with B asked for, the search stops at index 1.
        const auto& staged = files[target.file]->objects[target.object].staged;
        for (std::size_t i = 0; i < staged.size() && target.component < 0; ++i)
            if (fits(*staged[i].type, Scratch(*staged[i].type))) target.component = static_cast<int>(i);
    } else if (SceneObject* live = target.liveObject.Get()) {
        for (std::size_t i = 0; i < live->ComponentCount() && !target.liveComponent; ++i)
            if (fits(live->ComponentAt(i).Type(), live->ComponentAt(i)))
                target.liveComponent = live->ComponentAt(i);
    }
    // Both start out empty, so this holds exactly when neither search found a component.
    if (target.component < 0 && !target.liveComponent) {
        Fail(where, "\"" + shown + "\" has no " +
                        (wanted ? wanted->name + " component" + (field ? " that fits this field" : "")
                                : std::string("component that fits this field")));
        return std::nullopt;
    }
    return target;
}

// Looks for the template in three places in turn: already built by this loader, already staged in
// this load, then its source. The first two save a second copy, so that all references in a load
// share one template object.
std::optional<Target> ContentLoader::Staging::StageTemplate(const Where& where, const std::string& name) {
    std::string error;
    auto source = loader.Locate(name, error);
    if (!source) {
        Fail(where, "template \"" + name + "\": " + error);
        return std::nullopt;
    }
    const std::string& key = source->key;
    Target root;
    // An entry whose handle tests false no longer counts, and the file is staged afresh.
    if (auto built = loader.templates_.find(key); built != loader.templates_.end() && built->second) {
        root.liveObject = built->second;
        return root;
    }
    if (auto staged = templateFiles.find(key); staged != templateFiles.end()) {
        root.file = staged->second;
        root.object = 0;
        return root;
    }
    std::string text;
    if (!source->Read(text, error)) {
        Fail(where, "template \"" + name + "\": " + error);
        return std::nullopt;
    }
    // Any error added between here and the test below belongs to this template or to one it names,
    // and makes the reference to it fail as well.
    std::size_t before = errors.size();
    int index = StageFile(source->name, key, text, true);
    if (index >= 0) {
        // Known before its fields are read, so that a template may name itself or one that names it.
        templateFiles[key] = index;
        StageFields(index);
    }
    if (index < 0 || files[index]->objects.empty() || errors.size() != before) {
        Fail(where, "template \"" + name + "\" is refused");
        return std::nullopt;
    }
    root.file = index;
    // ReadObject stores a parent ahead of its children, so a template's single root is at index 0.
    root.object = 0;
    return root;
}

// Runs the resolver once now, into scratch memory, so that a bad name is an error before anything
// is built. Only the name is kept; ApplyElement runs the resolver again on the real field.
std::optional<Value> ContentLoader::Staging::ReadAsset(const Where& where, const FieldInfo& field,
                                                       const json& value, void* element) {
    // The size test refuses any further key beside "asset".
    auto name = value.is_object() && value.size() == 1 ? value.find("asset") : value.end();
    if (name == value.end() || !name->is_string()) {
        Fail(where, std::string("expected ") + KindWord(field.kind));
        return std::nullopt;
    }
    const std::string& text = name->get_ref<const std::string&>();
    // An empty string means no error, both here and from the resolver below.
    if (std::string error = ContentRoot::CheckName(text); !error.empty()) {
        Fail(Inside(where, *name), "asset \"" + text + "\": " + error);
        return std::nullopt;
    }
    const AssetResolver* resolver = loader.context_.Assets().Find(field.assetKind);
    if (!resolver) {
        Fail(where, "no asset kind \"" + std::string(field.assetKind) + "\" is registered");
        return std::nullopt;
    }
    if (std::string error = (*resolver)(AssetRequest{text, loader.root_.Path(), element}); !error.empty()) {
        Fail(Inside(where, *name), "asset \"" + text + "\": " + error);
        return std::nullopt;
    }
    return AssetName{text};
}

std::optional<Value> ContentLoader::Staging::ReadBinding(const Where& where, int fileIndex,
                                                         const json& value) {
    // These tests must come first: the indexing by "target" and "operation" further down is
    // undefined for a missing key.
    if (!value.is_object() || !value.contains("target") || !value.contains("operation")) {
        Fail(where, std::string("expected ") + KindWord(FieldKind::Binding));
        return std::nullopt;
    }
    for (const auto& [key, entry] : value.items())
        if (key != "target" && key != "operation" && key != "argument") {
            Where named = Inside(where, entry);
            named.atKey = true;
            Fail(named, "unknown key \"" + key + "\" in a binding");
            return std::nullopt;
        }
    StagedBinding binding;
    const json& target = value["target"];
    // ReadTarget would take null as a valid empty reference, but a binding without a target has no
    // type to look its operation up in.
    if (target.is_null()) {
        Fail(Inside(where, target), "a binding needs a target");
        return std::nullopt;
    }
    auto found = ReadTarget(Inside(where, target), fileIndex, target, true, nullptr);
    if (!found) return std::nullopt;
    binding.target = *found;
    const json& operation = value["operation"];
    const TypeInfo* type = TypeOf(binding.target);
    const OperationInfo* info = nullptr;
    // The order of the tests matters: the name is read only once it is known to be a string, and
    // the type is used only once it is known to exist.
    if (!operation.is_string() || !type ||
        !(info = type->FindOperation(operation.get_ref<const std::string&>()))) {
        Fail(Inside(where, operation),
             (type ? type->name : std::string("the target")) + " has no operation " + Shown(operation));
        return std::nullopt;
    }
    binding.operation = info->name;
    auto argument = value.find("argument");
    // A null argument counts as none given, so an operation that takes an object cannot be bound
    // with null.
    bool given = argument != value.end() && !argument->is_null();
    auto fail = [&]() -> std::optional<Value> {
        Fail(given ? Inside(where, *argument) : where,
             type->name + "." + info->name + " takes " + ArgumentWord(info->argumentIndex) + " argument");
        return std::nullopt;
    };
    if (!given) {
        // Index 0 is an operation without an argument, the only kind that may go without one.
        if (info->argumentIndex != 0) return fail();
        return binding;
    }
    switch (info->argumentIndex) {
    case 1:
        if (!argument->is_boolean()) return fail();
        binding.argument = argument->get<bool>();
        break;
    case 2: {
        int v;
        if (!ReadInt(*argument, v)) return fail();
        binding.argument = v;
        break;
    }
    case 3: {
        float v;
        if (!ReadFloat(*argument, v)) return fail();
        binding.argument = v;
        break;
    }
    case 4:
        if (!argument->is_string()) return fail();
        binding.argument = argument->get<std::string>();
        break;
    case 5: {
        auto object = ReadTarget(Inside(where, *argument), fileIndex, *argument, false, nullptr);
        if (!object) return std::nullopt;
        binding.argumentObject = *object;
        // The empty handle is a marker: it sets the argument's variant to an object handle, which
        // tells ApplyElement to resolve argumentObject into it.
        binding.argument = Handle<SceneObject>();
        break;
    }
    // Reached for index 0 too, when an argument was given to an operation that takes none; the
    // message then says it "takes no argument".
    default:
        return fail();
    }
    return binding;
}

// [SECTION] Build

Object* ContentLoader::Staging::Resolve(const Target& target) const {
    // Not staged in this load: the live handles answer, and an empty target gives null.
    if (target.file < 0)
        return target.liveComponent ? static_cast<Object*>(target.liveComponent.Get())
                                    : static_cast<Object*>(target.liveObject.Get());
    // Valid only once the build's first pass has filled `built` for each file.
    SceneObject* object = files[target.file]->built[target.object];
    return target.component < 0 ? static_cast<Object*>(object) : &object->ComponentAt(target.component);
}

// `element` must point at the C++ type that goes with the field's kind. ReadValue chose the
// variant's alternative by the same kind, so the std::get calls match; a kind added there needs
// its case here as well.
void ContentLoader::Staging::ApplyElement(void* element, const FieldInfo& field, const Value& value) const {
    switch (field.kind) {
    case FieldKind::Bool:
        *static_cast<bool*>(element) = std::get<bool>(value);
        break;
    case FieldKind::Int:
        *static_cast<int*>(element) = std::get<int>(value);
        break;
    case FieldKind::Float:
        *static_cast<float*>(element) = std::get<float>(value);
        break;
    case FieldKind::String:
        *static_cast<std::string*>(element) = std::get<std::string>(value);
        break;
    case FieldKind::Vec2:
        *static_cast<glm::vec2*>(element) = std::get<glm::vec2>(value);
        break;
    case FieldKind::Vec3:
        *static_cast<glm::vec3*>(element) = std::get<glm::vec3>(value);
        break;
    case FieldKind::Color:
        *static_cast<glm::vec4*>(element) = std::get<glm::vec4>(value);
        break;
    case FieldKind::ObjectRef:
    case FieldKind::ComponentRef: {
        Object* target = Resolve(std::get<Target>(value));
        // A null reference is written out as an empty id, so it also clears a target that the
        // component set for itself when it was made.
        field.asHandle(element).Reset(target ? target->Id() : ObjectId{});
        break;
    }
    case FieldKind::Asset: {
        const std::string& name = std::get<AssetName>(value).name;
        // The resolver answered while the file was checked; a different answer now is its fault.
        const AssetResolver* resolver = loader.context_.Assets().Find(field.assetKind);
        std::string error =
            resolver ? (*resolver)(AssetRequest{name, loader.root_.Path(), element}) : "kind gone";
        if (!error.empty()) Log::Write("asset \"", name, "\" changed its answer while being built: ", error);
        break;
    }
    case FieldKind::Binding: {
        const auto& staged = std::get<StagedBinding>(value);
        auto& binding = *static_cast<OperationBinding*>(element);
        // The cast holds because ReadBinding asks ReadTarget for a component, never a bare object.
        binding.target = Handle<Component>(static_cast<Component*>(Resolve(staged.target)));
        binding.operation = staged.operation;
        binding.argument = staged.argument;
        if (std::holds_alternative<Handle<SceneObject>>(staged.argument))
            binding.argument = Handle<SceneObject>(static_cast<SceneObject*>(Resolve(staged.argumentObject)));
        break;
    }
    }
}

void ContentLoader::Staging::Apply(Component& component, const StagedField& staged) const {
    const FieldInfo& field = *staged.info;
    if (!field.isList) {
        // front() relies on a plain field having been staged with its one value.
        ApplyElement(field.address(component), field, staged.values.front());
        return;
    }
    // Resizing comes before any element is addressed, and an empty JSON list empties whatever the
    // component had by default.
    field.resize(component, staged.values.size());
    for (std::size_t i = 0; i < staged.values.size(); ++i)
        ApplyElement(field.element(component, i), field, staged.values[i]);
}

// Fills `built` by appending and never clears it, so it is meant to run once for each Staging.
void ContentLoader::Staging::Build(World& world) {
    // Every object first, so that references may point forwards and across files.
    for (auto& file : files) {
        file->built.reserve(file->objects.size());
        for (const auto& staged : file->objects) {
            // The parent is already in `built`, since objects are staged with parents first.
            SceneObject* parent = staged.parent < 0 ? nullptr : file->built[staged.parent];
            // Only the root of a template file is made as a template; its descendants are ordinary
            // objects parented beneath it.
            SceneObject& object = file->isTemplate && !parent ? world.CreateTemplate(staged.name)
                                                              : world.CreateObject(staged.name, parent);
            object.SetTag(staged.tag);
            object.SetLayer(staged.layer);
            object.SetLocalPosition(staged.position);
            object.SetLocalEulerAngles(staged.rotation);
            object.SetLocalScale(staged.scale);
            if (!staged.active) object.SetActive(false);
            for (const auto& component : staged.staged) {
                Component& added = object.AddComponent(*component.type);
                if (!component.enabled) added.SetEnabled(false);
            }
            // Added once per staged object in the same order, which keeps the indices held by
            // targets true for the real objects.
            file->built.push_back(&object);
        }
    }
    // Fields wait for a pass of their own because a reference or binding needs its target's
    // component to exist, and that may belong to a later object or file.
    for (auto& file : files)
        for (std::size_t o = 0; o < file->objects.size(); ++o)
            for (std::size_t c = 0; c < file->objects[o].staged.size(); ++c)
                for (const auto& field : file->objects[o].staged[c].staged)
                    Apply(file->built[o]->ComponentAt(c), field);
    // Makes the templates known to later loads. One prepared from given text has no key, so it is
    // not remembered.
    for (auto& file : files)
        if (file->isTemplate && !file->key.empty())
            loader.templates_[file->key] = Handle<SceneObject>(file->built.front());
}

// [SECTION] Loader

ContentLoader::ContentLoader(World& world, const RunContext& context, const fs::path& contentRoot)
    : world_(world), context_(context), root_(contentRoot) {}

ContentLoader::~ContentLoader() = default;

// Made content is looked up before the disk, so it hides a file of the same name. The key
// identifies the source in the template maps, and the "made:" prefix keeps such keys apart from
// file paths.
std::optional<ContentLoader::Source> ContentLoader::Locate(std::string_view name, std::string& error) const {
    Source source;
    if (source.made = context_.Made().Find(name); source.made) {
        source.name = MadeContent::Normal(name);
        source.key = "made:" + source.name;
        return source;
    }
    auto file = root_.Resolve(name, error);
    if (!file) return std::nullopt;
    source.name = root_.NameOf(*file);
    source.key = file->string();
    // Moved last, because the name and key above are still taken from the path.
    source.file = std::move(*file);
    return source;
}

bool ContentLoader::Source::Read(std::string& text, std::string& error) const {
    if (!made) return ContentRoot::ReadText(file, text, error);
    text = *made;
    return true;
}

// The common path of the public Prepare methods. A null `text` means that the source is to be
// found and read; otherwise `path` only names the text in messages and the key stays empty.
PreparedContent ContentLoader::Prepare(std::string_view path, const std::string* text, bool isTemplate) {
    PreparedContent prepared;
    std::string name(path), key, read;
    if (!text) {
        std::string error;
        auto source = Locate(path, error);
        // A source that cannot be read is dropped, so that both failures share the report below.
        if (source && !source->Read(read, error)) source.reset();
        if (!source) {
            prepared.errors.push_back(name + ": " + error);
            return prepared;
        }
        name = source->name;
        key = source->key;
        text = &read;
    }
    // Shared so that the build function can keep the staged records alive after this call returns.
    auto staging = std::make_shared<Staging>(*this);
    try {
        int index = staging->StageFile(name, key, *text, isTemplate);
        if (index >= 0) {
            // Entered before the fields are read, as StageTemplate does, so that a template naming
            // itself by file finds this copy.
            if (isTemplate && !key.empty()) staging->templateFiles[key] = index;
            staging->StageFields(index);
        }
    } catch (const std::exception& e) {
        // Every value is checked before it is read, so this is a fault of ours; still, no load
        // may throw at its caller.
        staging->errors.push_back(name + ": cannot be read: " + e.what());
    }
    // What the build needs is copied out; the documents and scratch instances can go.
    for (auto& file : staging->files)
        file->document.reset();
    staging->scratch.clear();
    // All or nothing: a single error, even in a template further down, means no build function,
    // and the world has not been touched.
    if (!staging->errors.empty()) {
        prepared.errors = std::move(staging->errors);
        return prepared;
    }
    prepared.build = [staging](World& world) { staging->Build(world); };
    return prepared;
}

PreparedContent ContentLoader::PrepareScene(std::string_view path) {
    return Prepare(path, nullptr, false);
}

// The copy is there because Prepare takes a pointer to a std::string, with null meaning that it
// should read the file. It is needed only during the call.
PreparedContent ContentLoader::PrepareSceneText(std::string_view path, std::string_view text) {
    std::string copy(text);
    return Prepare(path, &copy, false);
}

PreparedContent ContentLoader::PrepareTemplate(std::string_view path) {
    return Prepare(path, nullptr, true);
}

PreparedContent ContentLoader::PrepareTemplateText(std::string_view path, std::string_view text) {
    std::string copy(text);
    return Prepare(path, &copy, true);
}

// Preparing comes before BeginLoad, so a refused file returns its errors without ever opening a
// load in the world.
ContentErrors ContentLoader::LoadScene(std::string_view path) {
    PreparedContent prepared = PrepareScene(path);
    if (!prepared.Ok()) return std::move(prepared.errors);
    world_.BeginLoad();
    prepared.build(world_);
    world_.EndLoad();
    return {};
}

SceneObject* ContentLoader::LoadTemplate(std::string_view path, ContentErrors& errors) {
    std::string error;
    auto source = Locate(path, error);
    if (!source) {
        errors.push_back(std::string(path) + ": " + error);
        return nullptr;
    }
    // A template this loader has built before is returned as it is, without reading the file
    // again.
    if (auto built = templates_.find(source->key); built != templates_.end() && built->second)
        return built->second.Get();
    PreparedContent prepared = PrepareTemplate(path);
    if (!prepared.Ok()) {
        errors.insert(errors.end(), prepared.errors.begin(), prepared.errors.end());
        return nullptr;
    }
    prepared.build(world_);
    // The build has just entered the root under its key, the same one Locate gave above, so this
    // finds the new template.
    return templates_[source->key].Get();
}

} // namespace engine
