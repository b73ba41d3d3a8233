#pragma once
// Pictures of every scene of the build list for looking the game over at a glance: each scene at
// its start and each level also solved by its recorded solution, on a landscape and a portrait
// screen, and one contact sheet of them all.
#include <string>

namespace app {

// Writes the pictures and DIR/contact-sheet.png; 0 when every picture was made.
int RunGallery(const std::string& folder);

} // namespace app
