#pragma once
// An authored text in its seven versions: at creation, and again whenever the player chooses
// another language, it writes the one of the language now into the text of its own object.
#include <string>
#include <string_view>

#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"

namespace game {

class TranslatedText : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "TranslatedText";

    engine::Handle<engine::Text> label; // the text of its own object
    std::string russian;
    std::string english; // also every language without a field of its own
    std::string italian;
    std::string spanish;
    std::string german;
    std::string portuguese;
    std::string french;

    static void Describe(engine::TypeBuilder<TranslatedText>& type) {
        type.Field("russian", &TranslatedText::russian)
            .Field("english", &TranslatedText::english)
            .Field("italian", &TranslatedText::italian)
            .Field("spanish", &TranslatedText::spanish)
            .Field("german", &TranslatedText::german)
            .Field("portuguese", &TranslatedText::portuguese)
            .Field("french", &TranslatedText::french);
    }

    // Writes the version of the language now.
    void Write();

protected:
    void OnCreate() override;
};

} // namespace game
