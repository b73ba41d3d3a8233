#pragma once
// What the application tells the engine about itself: the name it goes by, its data folder and
// the variable that moves it, and the title of its window.
#include <string_view>

#include "engine/store/DataDirectory.h"

namespace app {

inline constexpr std::string_view kName = "prism-relay";
inline constexpr engine::DataFolderNames kDataFolder{"prism-relay", "PRISM_RELAY_DATA_DIR"};
inline constexpr std::string_view kWindowTitle = "Prism Relay";

} // namespace app
