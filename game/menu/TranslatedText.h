#pragma once
// An authored text in its seven versions: at creation it writes the one of the system language
// into the text of its own object. A later change of the system language shows only in texts
// created afterwards.
#include <string>
#include <string_view>

#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"

namespace game {

class TranslatedText : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "TranslatedText";

    engine::Handle<engine::Text> translate;
    std::string rus;
    std::string eng; // also every language without a field of its own
    std::string ita;
    std::string esp;
    std::string ger;
    std::string por;
    std::string fra;

    static void Describe(engine::TypeBuilder<TranslatedText>& type) {
        type.Field("rus", &TranslatedText::rus)
            .Field("eng", &TranslatedText::eng)
            .Field("ita", &TranslatedText::ita)
            .Field("esp", &TranslatedText::esp)
            .Field("ger", &TranslatedText::ger)
            .Field("por", &TranslatedText::por)
            .Field("fra", &TranslatedText::fra);
    }

protected:
    void OnCreate() override;
};

} // namespace game
