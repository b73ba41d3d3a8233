#pragma once
// What the application tells the engine about itself: the name it goes by, its data folder and
// the variable that moves it, the title of its window, and the mark on its store files.
#include <cstdint>
#include <string_view>

#include "engine/store/DataDirectory.h"

namespace app {

inline constexpr std::string_view kName = "prism-relay";
inline constexpr engine::DataFolderNames kDataFolder{"prism-relay", "PRISM_RELAY_DATA_DIR"};
inline constexpr std::string_view kWindowTitle = "Prism Relay";
inline constexpr std::int32_t kStoreMark = 0x50524C59; // "PRLY"
// "never": the rewarded video never loads; "fail": it loads but cannot be shown. Unset: it plays.
inline constexpr const char* kVideoVariable = "PRISM_RELAY_VIDEO";
// The clip that the local rewarded-video service plays.
inline constexpr std::string_view kVideoClipTemplate = "templates/RewardClip.json";

} // namespace app
