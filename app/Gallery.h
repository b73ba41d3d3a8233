#pragma once
// Pictures of every scene of the build list for looking the game over at a glance: each scene at
// its start and each level also solved by its recorded solution, the screens around the levels
// (start-up, consent, level selection, options, free hint, exit), on a landscape and a portrait
// screen, and one contact sheet of them all.
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace app {

// A screen around the levels: its scene, and the control pressed once the main menu has had a
// moment (for the rewarded video to load).
struct MenuScreen {
    const char* name;
    const char* scene;     // empty: the start-up route on a fresh store
    const char* operation; // nullptr: nothing pressed
    long frames;
};
// Start-up, consent, level selection, options, free hint and exit.
std::span<const MenuScreen> MenuScreens();
inline constexpr double kMenuPressAfterSeconds = 1.0;

// A player three levels in, written into the store of `data`: the tiles show every state and the
// statistics are filled.
void StoreSampleProgress(const std::filesystem::path& data);

// One sheet of copies of the pictures `thumbHeight` pixels tall, one row per list, side by side in
// the order given; a picture that cannot be read leaves a gap.
inline constexpr int kThumbHeight = 270;
bool WriteContactSheet(const std::vector<std::vector<std::filesystem::path>>& rows,
                       const std::filesystem::path& file, int thumbHeight = kThumbHeight);

// Writes the pictures and DIR/contact-sheet.png; 0 when every picture was made.
int RunGallery(const std::string& folder);

} // namespace app
