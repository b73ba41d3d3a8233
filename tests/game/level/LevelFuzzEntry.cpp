/*
 * Feeds arbitrary bytes to the level code and reports whether they were accepted as a level. One
 * entry parses and draws the text; the other also builds the scene and runs it for 120 frames,
 * using the same bytes to choose drags. Refused input returns early, before a world is loaded.
 */
#include "tests/game/level/LevelFuzzEntry.h"

#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/run/Run.h"
#include "engine/scene/ContentLoader.h"
#include "game/level/LevelScene.h"
#include "game/rules/LevelFile.h"

namespace leveltest {

FuzzOutcome FuzzLevelFile(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> errors;
    auto level =
        game::ParseLevel(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.level", errors);
    if (!level) return FuzzOutcome::Refused;
    game::DrawBoard(*level);
    return FuzzOutcome::Accepted;
}

FuzzOutcome FuzzLevelScene(const engine::RunContext& context, const std::uint8_t* data, std::size_t size) {
    static const std::filesystem::path content = PRISM_SOURCE_DIR "/content";
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> errors;
    // Parsed here too, because the drags below need the grid's size and cell centres.
    auto level = game::ParseLevel(text, "fuzz.level", errors);
    if (!level) return FuzzOutcome::Refused;

    engine::Run run;
    engine::World& world = run.world;
    engine::ScriptedPointer& pointer = run.pointer;
    engine::ContentLoader loader(world, context, content);
    engine::PreparedContent prepared = game::PrepareLevelText(loader, "fuzz.level", text);
    if (!prepared.Ok()) return FuzzOutcome::Refused;
    world.BeginLoad();
    prepared.build(world);
    world.EndLoad();

    // The bytes again, as cells to press on and drag to, once the ready delay is over.
    constexpr int kFrames = 120;
    for (int frame = 0; frame < kFrames; ++frame) {
        const engine::Camera* camera = engine::Camera::Main(world);
        // A new drag is queued only after the previous script has played out.
        if (camera && frame >= 100 && pointer.Done()) {
            // The modulo wraps short input and relies on empty text having been refused above.
            // With 5 columns and 4 rows a byte of 23 gives column 3 and, as 23 / 5 is 4, row 0.
            const std::uint8_t from = data[(frame * 2) % size], to = data[(frame * 2 + 1) % size];
            const game::CellPosition a{from % level->columns, (from / level->columns) % level->rows};
            const game::CellPosition b{to % level->columns, (to / level->columns) % level->rows};
            pointer.PressOver(*camera, run.screen, game::CellCentre(*level, a));
            pointer.MoveOver(*camera, run.screen, game::CellCentre(*level, b));
            pointer.ReleaseOver(*camera, run.screen, game::CellCentre(*level, b));
        }
        world.Step(1.0f / 60.0f);
    }
    return FuzzOutcome::Accepted;
}

} // namespace leveltest
