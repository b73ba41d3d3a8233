/*
 * Keeps the fixed interface texts in a constant table, one row per text and one column per
 * language, and looks them up by using the two enum values as indices.
 */
#include "game/menu/FixedTexts.h"

#include <array>
#include <cstddef>

namespace game {

namespace {

// One row per text, its columns in the order of Language.
using Row = std::array<std::string_view, Languages.size()>;

// For texts that are alike in every language; the seven copies must match the number of languages,
// as a column left out would hold an empty text.
constexpr Row Same(std::string_view text) {
    return {text, text, text, text, text, text, text};
}

// Rows must follow the order of FixedText, since nothing else ties a text to its row. A row too
// many does not compile, but a missing one does and leaves the last row empty. Spaces at the ends
// belong to the texts.
constexpr std::array<Row, std::size(FixedTexts)> Table{{
    // Russian, Spanish, Italian, Portuguese, German, French, English
    {"Осталось подсказок: ", "Consejos restantes: ", "Suggerimenti rimanenti: ", "Dicas restantes: ",
     "Restliche tipps: ", "Conseils restants: ", "Left hints: "},
    {"Уровень ", "Nivel ", "Livello ", "Nivel ", "Stufe ", "Niveau ", "Level "},
    {"Завершено", "Terminado", "Completato", "Concluído", "Abgeschlossen", "Terminé", "Completed"},
    {"Не завершено", "Sin completar", "Non completato", "Não completo", "Nicht vollständig", "Pas achevé",
     "Not completed"},
    {"Не открыто", "No abierto", "Non aperto", "Fechado", "Nicht geöffnet", "Pas ouvert", "Not opened"},
    {"Откроется после уровня ", "Se abre tras el nivel ", "Si apre dopo il livello ", "Abre depois do nível ",
     "Öffnet nach Stufe ", "S'ouvre après le niveau ", "Opens after level "},
    Same("Level "),
    Same("h "),
    Same("m "),
    Same("s"),
    Same("h"),
    Same("m"),
    Same("s"),
    {"Ходы ", "Jugadas ", "Mosse ", "Jogadas ", "Züge ", "Coups ", "Moves "},
    {" · Норма ", " · Par ", " · Par ", " · Par ", " · Par ", " · Par ", " · Par "},
    {"Звёзды ", "Estrellas ", "Stelle ", "Estrelas ", "Sterne ", "Étoiles ", "Stars "},
    {"Автоматически", "Automático", "Automatico", "Automático", "Automatisch", "Automatique", "Automatic"},
    {"Задача дня", "Reto diario", "Sfida del giorno", "Desafio diário", "Tagesrätsel", "Défi du jour",
     "Daily puzzle"},
    {"Задачи дня: ", "Retos diarios: ", "Sfide del giorno: ", "Desafios diários: ", "Tagesrätsel: ",
     "Défis du jour : ", "Daily puzzles: "},
}};

} // namespace

// Row index 1 with column index 6 gives "Level ". The view points at a string literal, so it stays
// valid for the whole run.
std::string_view FixedTextFor(FixedText text, Language language) {
    return Table[static_cast<std::size_t>(text)][static_cast<std::size_t>(language)];
}

} // namespace game
