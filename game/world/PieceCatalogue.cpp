/*
 * Searches the constexpr colour and kind tables and builds from their rows the names under which
 * templates, scene objects and meshes are known. The lookups return pointers into the tables
 * themselves, not copies, and the index functions rely on that. The name builders keep no state
 * and join a row's fields with fixed text, so equal rows give equal names.
 */
#include "game/world/PieceCatalogue.h"

namespace game {

const Colour* FindColour(std::string_view word) {
    for (const Colour& colour : kColours) {
        if (colour.word == word) return &colour;
    }
    return nullptr;
}

const Colour* FindColourByLetter(char letter) {
    for (const Colour& colour : kColours) {
        if (colour.letter == letter) return &colour;
    }
    return nullptr;
}

const Colour* FindColourByButtonTag(std::string_view tag) {
    for (const Colour& colour : kColours) {
        if (colour.buttonTag == tag) return &colour;
    }
    return nullptr;
}

std::size_t IndexOf(const Colour& colour) {
    // The index is the distance from the first row, so the reference must be to a row of kColours
    // itself; a copied Colour would give a meaningless number.
    return static_cast<std::size_t>(&colour - kColours.data());
}

const Colour& NextInCycle(const Colour& colour) {
    // The remainder wraps the last row to the first: yellow at index 3 gives (3 + 1) % 4 = 0, red.
    return kColours[(IndexOf(colour) + 1) % kColours.size()];
}

const PieceKind* FindKind(Family family, std::string_view code) {
    for (const PieceKind& kind : kPieceKinds) {
        // The code alone is ambiguous, since "2", "3" and "4" occur in both families. The match is
        // exact, so "2" never finds "2a".
        if (kind.family == family && kind.code == code) return &kind;
    }
    return nullptr;
}

std::size_t IndexOf(const PieceKind& kind) {
    return static_cast<std::size_t>(&kind - kPieceKinds.data());
}

std::string_view NamePrefix(Family family) {
    return family == Family::Relay ? "Block_" : "Portal_";
}

std::string TemplateName(const PieceKind& kind, const Colour& colour) {
    // Portal kinds "2" and "2a" share the stem "portal_2"; only the suffix "_1" keeps their
    // templates apart.
    return std::string(kind.templateStem) + "_" + std::string(colour.word) + std::string(kind.templateSuffix);
}

std::string PieceObjectName(const PieceKind& kind, const Colour& colour) {
    return std::string(NamePrefix(kind.family)) + std::string(kind.code) + "_" + colour.letter;
}

std::string SecondEndName(const PieceKind& kind, const Colour& colour) {
    return PieceObjectName(kind, colour) + "_out";
}

std::string EmitterTemplateName(const Colour& colour) {
    return "emitter_" + std::string(colour.word);
}

std::string EmitterObjectName(const Colour& colour) {
    return std::string(kEmitterNamePrefix) + "_" + colour.letter;
}

std::string TargetTemplateName(const Colour& colour) {
    return "target_" + std::string(colour.word);
}

std::string TargetObjectName(const Colour& colour) {
    // The literal becomes a std::string first, because adding a char to a bare literal would move
    // a pointer instead of appending the letter.
    return std::string("End_") + colour.letter;
}

std::string ColourButtonTemplateName(const Colour& colour) {
    return "button_" + std::string(colour.word);
}

std::string ColourButtonObjectName(const Colour& colour) {
    return std::string("Button_") + colour.letter;
}

std::string RotateButtonTemplateName(bool back) {
    return back ? "rotate_back" : "rotate_forward";
}

std::string RotateButtonObjectName(bool back) {
    return back ? "Rotate_back" : "Rotate_forward";
}

std::string TemplateFile(std::string_view name) {
    return "templates/" + std::string(name) + ".json";
}

std::string_view UprightFace(std::string_view travel) {
    // The upright root maps a board direction (x, y, z) to (x, -z, y) of the piece's own frame.
    if (travel == direction::Up) return "+x";
    if (travel == direction::Down) return "-x";
    if (travel == direction::Left) return "-y";
    // Every word other than up, down and left ends here, an unknown one included.
    return "+y";
}

std::string HoledMeshName(const PieceKind& kind) {
    std::string name = "holedBox:";
    // Faces are joined in table order, so the same holes listed differently make different names:
    // relay "2" gives "holedBox:+x-y", portal "2a" gives "holedBox:-y+x".
    for (std::string_view travel : kind.faces)
        name += UprightFace(travel);
    return name;
}

std::string PortalEntryMeshName() {
    return "holedBox:" + std::string(UprightFace(kPortalEntryFace));
}

std::string MarkMeshName(const Colour& colour) {
    return "mark:" + std::string(colour.mark);
}

std::string CountMeshName(int count) {
    return "count:" + std::to_string(count);
}

} // namespace game
