#pragma once
// Makes every game component type nameable in content files.
namespace game {

void RegisterGameTypes();

} // namespace game
