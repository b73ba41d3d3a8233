#pragma once
// Every key of the progress store, the game's only persisted state. The spellings are data: a
// changed key would lose what players have stored under it.
#include <string>
#include <string_view>

namespace game::key {

// Integer: the highest level number whose scene has been entered; 0 before the first.
inline constexpr std::string_view HighestLevel = "Level";
// Integer: the hints the player can still use.
inline constexpr std::string_view HintBalance = "Question";
// String: "" from the start of a level scene, "yes" once its ready delay is over.
inline constexpr std::string_view Ready = "Ready";
// Floats, 1 or 0: the music volume and the volume of every sound effect.
inline constexpr std::string_view MusicVolume = "Music";
inline constexpr std::string_view SoundVolume = "Sound";
// Strings, "yes" or "no": the positions of the music and sound switches.
inline constexpr std::string_view MusicSwitch = "MusicStr";
inline constexpr std::string_view SoundSwitch = "SoundStr";
// String: "yes" or "no"; never written means on.
inline constexpr std::string_view Effects = "Effects";
// String: "yes" once a music player has started in this run of the application.
inline constexpr std::string_view MusicStarted = "isSound";
// Integers: non-zero once the consent screen was answered; the answer, for the ad service.
inline constexpr std::string_view ConsentAnswered = "result_gdpr";
inline constexpr std::string_view ConsentGiven = "result_gdpr_sdk";

// Per-level keys: a prefix followed by the level number in decimal ("level_7"). The level is
// completed when the first reads "yes"; time (float, seconds), attempts and hints (integers) grow
// only until then.
inline constexpr std::string_view LevelCompleted = "level_";
inline constexpr std::string_view LevelTime = "time_";
inline constexpr std::string_view LevelAttempts = "count_";
inline constexpr std::string_view LevelHints = "hints_";

// Per-level keys of our own, beside the ones above: the fewest moves the level was solved in
// (integer, 0 before the first solve), and 1 once its first solve took no more moves than its par
// and no hint in that visit (a star).
inline constexpr std::string_view LevelBestMoves = "best_moves_";
inline constexpr std::string_view LevelStar = "star_";

inline std::string PerLevel(std::string_view prefix, int level) {
    return std::string(prefix) + std::to_string(level);
}

// Keys of our own, beside the ones above. Integer: 1 once the card of a mechanic ("relay",
// "portal", ...) has been shown ("card_relay").
inline constexpr std::string_view CardShown = "card_";
inline std::string PerMechanic(std::string_view prefix, std::string_view mechanic) {
    return std::string(prefix) + std::string(mechanic);
}

// String, of our own: the language chosen in the options ("ru", "es", "it", "pt", "de", "fr" or
// "en"); "" (never written) for "Automatic", the system's language.
inline constexpr std::string_view LanguageChoice = "language";

} // namespace game::key

namespace game::stored {

// The values of the store's switches and flags; "" is one never written.
inline constexpr std::string_view Yes = "yes";
inline constexpr std::string_view No = "no";

} // namespace game::stored
