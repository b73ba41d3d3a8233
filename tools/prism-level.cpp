// The level author's tool: checks level files as the game reads them and prints each board as
// text (cells, pieces, the solution's steps and the hints).
//
//   prism-level FILE.level...
//
// Exits 1 when any file has a fault, naming its line and column.
#include <iostream>

#include "engine/core/Log.h"
#include "engine/scene/ContentRoot.h"
#include "game/level/LevelFile.h"

int main(int argc, char** argv) {
    engine::Log::SetApplicationName("prism-level");
    if (argc < 2) {
        std::cerr << "usage: prism-level FILE.level...\n";
        return 2;
    }
    int status = 0;
    for (int i = 1; i < argc; ++i) {
        std::string text, error;
        if (!engine::ContentRoot::ReadText(argv[i], text, error)) {
            engine::Log::Write(argv[i], ": ", error);
            status = 1;
            continue;
        }
        std::vector<std::string> errors;
        std::optional<game::LevelDescription> level = game::ParseLevel(text, argv[i], errors);
        for (const auto& fault : errors)
            engine::Log::Write(fault);
        if (!level) {
            status = 1;
            continue;
        }
        std::cout << argv[i] << "\n" << game::DrawBoard(*level);
        for (const auto& step : level->solution)
            std::cout << "  " << (step.kind == game::SolutionStep::Kind::Drag ? "drag " : "tap ")
                      << game::CellName(step.from)
                      << (step.kind == game::SolutionStep::Kind::Drag ? " -> " + game::CellName(step.to) : "")
                      << "\n";
        for (const auto& hint : level->hints)
            std::cout << "  hint: " << (hint.kind == game::SolutionStep::Kind::Drag ? "drag " : "tap ")
                      << game::CellName(hint.from)
                      << (hint.kind == game::SolutionStep::Kind::Drag ? " -> " + game::CellName(hint.to) : "")
                      << "\n";
        std::cout << "\n";
    }
    return status;
}
