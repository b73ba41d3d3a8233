#pragma once
// Makes every game component known to content files by its type name.

namespace game {

void RegisterGameTypes();

} // namespace game
