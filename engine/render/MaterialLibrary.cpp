/*
 * Turns the JSON text of a material into a Material and keeps it by name, so that every later
 * request for the name shares one object. Reading is strict: the first key or value that does not
 * fit ends it with null and a message.
 */
#include "engine/render/MaterialLibrary.h"

#include "engine/content/ContentRoot.h"
#include "engine/content/JsonText.h"
#include "engine/content/JsonValues.h"

namespace engine {

MaterialRef MaterialLibrary::Find(std::string_view name, const std::filesystem::path& contentRoot,
                                  const std::string* made, std::string& error) {
    // A name already held returns at once, so a different `made` or content folder has no effect
    // on it.
    if (auto found = materials_.find(name); found != materials_.end()) return found->second;
    std::filesystem::path file = contentRoot / (std::string(name) + ".json");
    std::string text;
    if (made)
        text = *made;
    else if (!ContentRoot::ReadText(file, text, error)) {
        error = "no material file \"" + file.string() + "\"";
        return nullptr;
    }
    // Made text is parsed under the file's path too, so its errors also name that path.
    const auto document = JsonText::Parse(file.string(), text, error);
    if (!document) return nullptr;
    if (!document->Root().is_object()) {
        error = document->Fault(document->Root(), "not a JSON object");
        return nullptr;
    }
    auto material = std::make_shared<Material>(std::string(name));
    for (const auto& [key, value] : document->Root().items()) {
        if (key == "colors" && value.is_object()) {
            for (const auto& [property, color] : value.items()) {
                glm::vec4 parsed;
                if (!ReadColor(color, parsed)) {
                    error = document->Fault(color, "colors." + property + ": not a colour");
                    return nullptr;
                }
                material->SetColor(property, parsed);
            }
        } else if (key == "floats" && value.is_object()) {
            for (const auto& [property, number] : value.items()) {
                float parsed;
                if (!ReadFloat(number, parsed)) {
                    error = document->Fault(number, "floats." + property + ": not a number");
                    return nullptr;
                }
                material->SetFloat(property, parsed);
            }
        } else if (key == "texture" && value.is_string()) {
            material->SetTexture(value.get<std::string>());
        } else if (glm::vec2 offset; key == "textureOffset" && ReadVector<2>(value, offset)) {
            material->SetTextureOffset(offset);
        } else {
            // A known key with a value of the wrong type lands here as well, such as "floats": 3.
            error = document->Fault(value, key + ": unknown key or wrong value");
            return nullptr;
        }
    }
    // Stored only once the whole document has been read: a failed material leaves no entry, and
    // the next call tries again.
    materials_.emplace(std::string(name), material);
    return material;
}

} // namespace engine
