// The level author's tool: checks level files as the game reads them and prints each board as
// text (cells, pieces with their holes and facings, and the solution's steps); with --solve it
// searches every board for its shortest solutions instead; with --report over several files it
// also holds them, as a set in build order, to the set's design targets.
//
//   prism-level FILE.level...
//   prism-level --solve FILE.level...
//   prism-level --generate --seed S --par P [--teaches WORDS]   writes a proven level to stdout
//   prism-level --generate --daily YYYY-MM-DD   the Daily puzzle of that day in this version
//   prism-level --report FILE.level...     the design report: ways to solve, dead boards, greedy odds
//
// Exits 1 when any file has a fault, naming its line and column, or (with --solve) when a board
// cannot be solved or breaks a level check.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <sstream>

#include "engine/content/ContentRoot.h"
#include "engine/core/Log.h"
#include "game/rules/DailyLevel.h"
#include "game/rules/LevelChecks.h"
#include "game/rules/LevelFile.h"
#include "game/rules/LevelGenerator.h"
#include "game/rules/LevelReport.h"
#include "tools/ToolUsage.h"

namespace {

// Whether the board can be solved and holds to every level check.
bool PrintSolve(const game::LevelDescription& level) {
    const auto start = std::chrono::steady_clock::now();
    const game::SolverReport report = game::Solve(level);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (report.minimum)
        std::cout << "  fewest actions: " << *report.minimum << "\n";
    else
        std::cout << "  no solution\n";
    std::cout << "  shortest solutions: " << report.shortestSolutions << "\n"
              << "  solved boards at the fewest: " << report.solvedAtMinimum << " (of " << report.solvedBoards
              << " reachable)\n"
              << "  dead boards: " << report.deadStates << " of " << report.states << " ("
              << (report.states ? 100.0 * double(report.deadStates) / double(report.states) : 0.0) << "%)\n";
    if (report.swapShortcuts)
        std::cout << "  solved only while a colour swap runs: " << report.swapShortcuts << " actions\n";
    if (report.truncated) std::cout << "  search stopped at " << report.states << " boards\n";
    std::cout << "  one shortest:";
    for (const auto& step : report.oneShortest)
        std::cout << " | " << game::StepText(step);
    std::cout << "\n  searched in " << seconds << " s ("
              << (seconds > 0 ? double(report.states) / seconds : 0.0) << " boards/s)\n";
    std::vector<std::string> faults = game::CheckLevel(level, report);
    for (std::string& fault : game::CheckTitles(level))
        faults.push_back(std::move(fault));
    for (const std::string& fault : faults)
        std::cout << "  fault: " << fault << "\n";
    return report.minimum.has_value() && faults.empty();
}

// --generate --seed S --par P [--teaches WORDS], or --generate --daily YYYY-MM-DD: the level
// file on stdout.
int Generate(int argc, char** argv) {
    game::GeneratorRequest request;
    for (int i = 2; i + 1 < argc; i += 2) {
        const std::string_view flag = argv[i];
        int year = 0;
        unsigned month = 0, day = 0;
        if (flag == "--daily" && std::sscanf(argv[i + 1], "%d-%u-%u", &year, &month, &day) == 3)
            request = game::DailyRequest(
                std::chrono::year{year} / std::chrono::month{month} / std::chrono::day{day}, PRISM_VERSION);
        else if (flag == "--seed")
            request.seed = std::stoull(argv[i + 1]);
        else if (flag == "--par")
            request.par = std::stoi(argv[i + 1]);
        else if (flag == "--teaches") {
            std::istringstream words(argv[i + 1]);
            for (std::string word; words >> word;)
                request.teaches.push_back(word);
        } else {
            std::cerr << "unknown flag " << flag << "\n";
            return 1;
        }
    }
    const std::optional<game::GeneratedLevel> level = game::GenerateLevel(request);
    if (!level) {
        std::cerr << "no board held after " << game::LevelGenerator::kMostBoards << " tries\n";
        return 1;
    }
    std::cout << level->text;
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    engine::Log::SetApplicationName("prism-level");
    if (argc > 1 && std::strcmp(argv[1], "--generate") == 0) return Generate(argc, argv);
    int first = 1;
    const bool solve = argc > 1 && std::strcmp(argv[1], "--solve") == 0;
    const bool report = argc > 1 && std::strcmp(argv[1], "--report") == 0;
    if (solve || report) ++first;
    bool good = argc > first;
    for (int i = first; i < argc; ++i)
        good = good && !std::string_view(argv[i]).starts_with("-");
    if (auto end = tools::AnswerUsage(
            argc, argv,
            "usage: prism-level FILE.level...           check levels and print their boards\n"
            "       prism-level --solve FILE.level...   search each board's shortest solutions\n"
            "       prism-level --report FILE.level...  ways to solve, dead boards, greedy odds\n"
            "       prism-level --generate --seed S --par P [--teaches WORDS]   a proven level\n"
            "       prism-level --generate --daily YYYY-MM-DD   that day's Daily puzzle\n",
            good))
        return *end;
    int status = 0;
    std::vector<game::LevelDescription> reportedLevels;
    std::vector<game::LevelReport> reports;
    for (int i = first; i < argc; ++i) {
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
        if (report) {
            const game::LevelReport design = game::ReportLevel(*level);
            std::cout << argv[i] << "\n" << game::ReportText(design) << "\n";
            if (!design.search.minimum) status = 1;
            reportedLevels.push_back(std::move(*level));
            reports.push_back(design);
            continue;
        }
        std::cout << argv[i] << "\n" << game::DrawBoard(*level);
        if (solve) {
            if (!PrintSolve(*level)) status = 1;
        } else {
            for (const auto& step : level->solution)
                std::cout << "  " << game::StepText(step) << "\n";
            for (const auto& hint : level->hints)
                std::cout << "  hint: " << game::StepText(hint) << "\n";
        }
        std::cout << "\n";
    }
    // Several files are read as a set in build order, held to the set's design targets.
    if (reports.size() > 1) {
        const std::vector<std::string> faults = game::CheckDesign(reportedLevels, reports);
        for (const std::string& fault : faults)
            std::cout << "design fault: " << fault << "\n";
        if (faults.empty()) std::cout << "the set meets its design targets\n";
    }
    return status;
}
