#pragma once
// Level files as scenes: a ".level" file is read, checked and expanded onto the shared level base
// scene (camera with the controller, panels, pool, lights): floor cells, plinths, emitters and
// targets are placed; relay blocks, portal pairs and colour-change buttons become placeholders
// in the spawner's lists; the pool gets a cache for every template the level can need.
#include <filesystem>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/scene/ContentLoader.h"
#include "game/rules/LevelFile.h"

namespace game {

inline constexpr std::string_view kLevelBaseScene = "scenes/LevelBase.json";

// The scene loader of ".level" files: a path inside the content folder, or an absolute one.
engine::PreparedContent PrepareLevel(engine::ContentLoader& loader, std::string_view path);
// Reads and checks a level file from anywhere (a level author's file that is not in the build
// list); the base scene and templates still come from the content folder.
engine::PreparedContent PrepareLevelFile(engine::ContentLoader& loader, const std::filesystem::path& file);

// Reads and checks level text that no file holds (a fuzzer's, say), named `name` in messages.
engine::PreparedContent PrepareLevelText(engine::ContentLoader& loader, std::string_view name,
                                         const std::string& text);

// Where the centre of a cell of this level lies in the world, at floor height.
glm::vec3 CellCentre(const LevelDescription& level, CellPosition cell);

} // namespace game
