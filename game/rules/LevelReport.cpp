/*
 * Measures how a level plays and turns the figures into faults and readable text. ReportLevel
 * solves one level, then runs the greedy player and the tests on its shortest line with the par
 * the search found. CheckDesign takes those reports beside their levels, in playing order, and
 * looks for faults that show only across the set, such as repeated kits or too many levels of one
 * sort in a world. GreedyOdds and TapsThriceInARow also serve the level generator as filters on a
 * candidate board.
 */
#include "game/rules/LevelReport.h"

#include <algorithm>
#include <map>
#include <sstream>
#include <unordered_map>

#include "game/rules/LevelChecks.h"

namespace game {
namespace {

// The greedy player's chance from one board, remembered by board and actions left. Boards are
// the board model's packed keys, played out as the solver plays them.
class Greedy {
public:
    explicit Greedy(const LevelDescription& level)
        : board_(level), scratch_(level), look_(level), words_(board_.KeyWords()) {}

    double Odds(int steps) {
        std::vector<std::uint64_t> key(words_, 0);
        board_.Encode(key.data());
        return Odds(key.data(), steps);
    }

private:
    // The player moves to one of the boards that score best one action on, each as likely as the
    // next, so the odds are the mean over those ties. Three tied boards with odds 1, 0.5 and 0
    // give 0.5.
    double Odds(const std::uint64_t* key, int left) {
        board_.Decode(key);
        if (board_.Solved()) return 1.0;
        if (left == 0) return 0.0;
        // The actions left are part of the memo's key, since one board can be winnable with three
        // left and lost with one.
        std::string memo(reinterpret_cast<const char*>(key), words_ * sizeof(std::uint64_t));
        memo.push_back(static_cast<char>(left));
        if (const auto known = seen_.find(memo); known != seen_.end()) return known->second;
        // The tied keys are gathered first and followed only once the walk is over: the deeper
        // calls decode into the same three board models, which would upset a walk still under way.
        std::vector<std::uint64_t> best; // the keys of the best boards, side by side
        std::size_t most = 0;
        board_.ForEachSuccessor(key, scratch_,
                                [&](BoardModel::Move, const std::uint64_t* next, const BoardModel::Outcome&) {
                                    look_.Decode(next);
                                    // A solved board outranks one that only lights targets, so a
                                    // player who can finish at once does so.
                                    const std::size_t score = look_.Solved() ? 1000 : look_.LitTargets();
                                    if (score < most) return;
                                    if (score > most) best.clear();
                                    most = score;
                                    best.insert(best.end(), next, next + words_);
                                });
        double odds = 0.0;
        const std::size_t count = best.size() / words_;
        for (std::size_t i = 0; i < count; ++i)
            odds += Odds(&best[i * words_], left - 1);
        // With no action to take the odds stay 0, and the division by zero is avoided.
        if (count > 0) odds /= static_cast<double>(count);
        seen_.emplace(std::move(memo), odds);
        return odds;
    }

    BoardModel board_;
    BoardModel scratch_; // plays out the actions that press a button
    BoardModel look_;    // scores the boards one action on
    std::size_t words_;
    std::unordered_map<std::string, double> seen_;
};

// True when each step drags a piece not set down by an earlier step, and no step ends on a colour
// or rotate button. A drag from a1 to b2 followed by one from b2 to c3 fails at the second step.
// An empty line passes.
bool PurePlacement(const std::vector<SolutionStep>& line, const LevelDescription& level) {
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i].kind != SolutionStep::Kind::Drag) return false;
        for (std::size_t j = 0; j < i; ++j)
            if (line[j].to == line[i].from) return false;
        for (const LevelPiece& piece : level.pieces)
            if ((piece.kind == LevelPiece::Kind::ColourButton ||
                 piece.kind == LevelPiece::Kind::RotateButton) &&
                piece.at == line[i].to)
                return false;
    }
    return true;
}

// The level's pieces, without where they stand or which way they face, and what it teaches: two
// levels alike in both are one puzzle told twice.
std::string KitAndIdea(const LevelDescription& level) {
    // Indexed by the value of LevelPiece::Kind, so the names must keep the order of that enum.
    static constexpr const char* kKinds[] = {"emitter", "relay", "portal", "target", "change", "rotate"};
    std::vector<std::string> pieces;
    for (const LevelPiece& piece : level.pieces) {
        std::string name = kKinds[static_cast<int>(piece.kind)];
        if (piece.colour) name += " " + std::string(piece.colour->word);
        if (piece.variant) name += " " + std::string(piece.variant->code);
        if (piece.kind == LevelPiece::Kind::RotateButton) name += piece.turnsBack ? " back" : " forward";
        pieces.push_back(std::move(name));
    }
    // Sorted, as the mechanics are below, so that the order in which a file lists them does not
    // hide a match.
    std::sort(pieces.begin(), pieces.end());
    std::vector<std::string> teaches = level.teaches;
    std::sort(teaches.begin(), teaches.end());
    std::string key;
    for (const std::string& piece : pieces)
        key += piece + ",";
    key += "|";
    for (const std::string& mechanic : teaches)
        key += mechanic + ",";
    return key;
}

std::string Named(std::size_t index, const LevelDescription& level) {
    return "level " + std::to_string(index + 1) + " (" + level.title + ")";
}

} // namespace

// Level i is judged by report i, and its world is i / kLevelsPerWorld, so both lists must be in
// playing order. Entries past the end of the shorter list are not looked at.
std::vector<std::string> CheckDesign(const std::vector<LevelDescription>& levels,
                                     const std::vector<LevelReport>& reports) {
    std::vector<std::string> faults;
    std::map<std::string, std::size_t> kits;
    std::map<std::size_t, std::vector<std::size_t>> pure; // by world, the levels' indices
    std::optional<std::size_t> cycleBroughtIn;
    for (std::size_t i = 0; i < levels.size() && i < reports.size(); ++i) {
        const LevelDescription& level = levels[i];
        const LevelReport& report = reports[i];
        // The whole first world is exempt, and so are the first kGreedyFreeLevels levels of every
        // later one. Odds equal to the limit pass.
        if (i >= kLevelsPerWorld && i % kLevelsPerWorld >= kGreedyFreeLevels &&
            report.greedyOdds > kMostGreedyOdds) {
            std::ostringstream fault;
            fault << Named(i, level) << " is solved within par by a greedy player at odds of "
                  << report.greedyOdds << ", above " << kMostGreedyOdds;
            faults.push_back(fault.str());
        }
        if (report.purePlacement) pure[i / kLevelsPerWorld].push_back(i);
        // The first level with a kit stays in the map, so a third copy is reported against the
        // first, not the second.
        if (const auto [first, fresh] = kits.try_emplace(KitAndIdea(level), i); !fresh)
            faults.push_back(Named(i, level) + " has the pieces of " +
                             Named(first->second, levels[first->second]) + " and teaches the same");
        // Set before the tap test below, so the first level to teach the cycle is itself excused.
        // Until one is found the optional is empty and differs from every index, so a triple tap
        // in an earlier level is a fault.
        if (!cycleBroughtIn &&
            std::find(level.teaches.begin(), level.teaches.end(), "cycle") != level.teaches.end())
            cycleBroughtIn = i;
        if (report.tripleTap && cycleBroughtIn != i)
            faults.push_back(
                Named(i, level) +
                " taps one button three times in a row but is not the level that brings in the cycle");
    }
    for (const auto& [world, indices] : pure) {
        if (indices.size() <= kMostPurePerWorld) continue;
        std::string numbers;
        for (const std::size_t i : indices)
            numbers += (numbers.empty() ? "" : ", ") + std::to_string(i + 1);
        faults.push_back("world " + std::to_string(world + 1) + " has " + std::to_string(indices.size()) +
                         " levels of pure placement (" + numbers + "), more than " +
                         std::to_string(kMostPurePerWorld));
    }
    return faults;
}

// A level that does not fit the board model gets 0, the same as one the greedy player never
// solves.
double GreedyOdds(const LevelDescription& level, int steps) {
    if (!BoardModel::Fits(level)) return 0.0;
    return Greedy(level).Odds(steps);
}

// The three taps must be equal steps side by side: another step between them breaks the run, and a
// line of fewer than three steps is never at fault.
bool TapsThriceInARow(const std::vector<SolutionStep>& line) {
    for (std::size_t i = 2; i < line.size(); ++i)
        if (line[i].kind == SolutionStep::Kind::Tap && line[i] == line[i - 1] && line[i] == line[i - 2])
            return true;
    return false;
}

LevelReport ReportLevel(const LevelDescription& level) {
    LevelReport report;
    SolverLimits limits;
    limits.moveSets = true;
    report.search = Solve(level, limits);
    // Without a solution there is no par to play to, so the other fields keep their defaults.
    if (!report.search.minimum) return report;
    report.purePlacement = PurePlacement(report.search.oneShortest, level);
    report.greedyOdds = GreedyOdds(level, *report.search.minimum);
    // The level's written solution can differ from the line the search found, so a run of taps in
    // either counts.
    report.tripleTap = TapsThriceInARow(level.solution) || TapsThriceInARow(report.search.oneShortest);
    return report;
}

std::string ReportText(const LevelReport& report) {
    const SolverReport& search = report.search;
    std::ostringstream text;
    if (!search.minimum) {
        text << "  no solution\n";
        return text.str();
    }
    // A move set count that reaches kMostMoveSets is shown as a lower bound.
    text << "  par: " << *search.minimum << "\n"
         << "  shortest solutions: " << search.shortestSolutions << "\n"
         << "  move sets among them: " << search.moveSets
         << (search.moveSets >= kMostMoveSets ? " or more" : "") << "\n"
         << "  solved end boards: " << search.solvedAtMinimum << " at par, " << search.solvedBoards
         << " in all\n"
         << "  reachable boards: " << search.states << ", dead: " << search.deadStates << "\n"
         << "  pure placement: " << (report.purePlacement ? "yes" : "no") << "\n"
         << "  greedy odds within par: " << report.greedyOdds << "\n";
    if (report.tripleTap) text << "  one button tapped three times in a row\n";
    if (search.truncated) text << "  search stopped at " << search.states << " boards\n";
    return text.str();
}

} // namespace game
