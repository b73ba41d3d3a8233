/*
 * Turns the solver's answers and a replay of the recorded solution into sentences about what a
 * level gets wrong. One full search gives the fewest actions; that number then bounds further
 * searches, each with one piece removed or one mechanic forbidden, which should find no solution.
 * The checks gather faults in a list rather than stop at the first, except where nothing further
 * can be measured. The checks over a set of levels and over titles read the descriptions only and
 * run no search.
 */
#include "game/rules/LevelChecks.h"

#include <algorithm>
#include <set>

namespace game {

// At most one switch is set, the one whose word matches. A word that matches none leaves the rules
// as they are, so a search with them finds the ordinary solution.
BoardModel::Without Forbidding(std::string_view mechanic) {
    BoardModel::Without rules;
    rules.relays = mechanic == "relay";
    rules.portals = mechanic == "portal";
    rules.turns = mechanic == "turn";
    rules.flips = mechanic == "flip";
    rules.recolours = mechanic == "recolour";
    rules.cycles = mechanic == "cycle";
    rules.splits = mechanic == "split";
    rules.cover = mechanic == "cover";
    rules.twins = mechanic == "twin";
    return rules;
}

std::vector<std::string> CheckLevel(const LevelDescription& level) {
    if (!BoardModel::Fits(level)) return {"the board is larger than the model holds"};
    // Every reachable board, for the colour swaps that could finish it whatever line is played.
    SolverLimits everyBoard;
    everyBoard.deadStates = false;
    return CheckLevel(level, Solve(level, everyBoard));
}

namespace {

// Each paid hint shows something new: no step is hinted more often than the solution takes it,
// and the marker that comes last shows the last step.
void CheckHints(const LevelDescription& level, std::vector<std::string>& faults) {
    for (std::size_t i = 0; i < level.hints.size(); ++i) {
        const SolutionStep& hint = level.hints[i];
        // Finding an equal hint earlier in the list means this one was judged already, so a
        // repeated hint gives one fault, at its first line.
        if (std::find(level.hints.begin(), level.hints.begin() + static_cast<std::ptrdiff_t>(i), hint) !=
            level.hints.begin() + static_cast<std::ptrdiff_t>(i))
            continue;
        // Counts are compared, not mere presence: a step hinted twice but taken once by the
        // solution is a fault, while one hinted twice and taken twice is not.
        if (std::count(level.hints.begin(), level.hints.end(), hint) >
            std::count(level.solution.begin(), level.solution.end(), hint))
            faults.push_back("the hint \"" + StepText(hint) + "\" (line " + std::to_string(hint.line) +
                             ") is shown more often than the solution takes it");
    }
    if (!level.hints.empty() && !level.solution.empty() && !(level.hints.back() == level.solution.back()))
        faults.push_back("the last hint (line " + std::to_string(level.hints.back().line) +
                         ") is not the solution's last step");
}

} // namespace

std::vector<std::string> CheckLevel(const LevelDescription& level, const SolverReport& report) {
    std::vector<std::string> faults;
    CheckHints(level, faults);
    if (!BoardModel::Fits(level)) return {"the board is larger than the model holds"};
    if (report.truncated) faults.push_back("the search stopped before it saw every board");
    if (report.swapShortcuts) faults.push_back("it can be solved while a colour swap runs");
    // Without a fewest number there is nothing to hold par, the solution or the spare pieces
    // against, so the checks end here.
    if (!report.minimum) {
        faults.push_back("it cannot be solved");
        return faults;
    }
    const int fewest = *report.minimum;
    if (!level.par)
        faults.push_back("it has no par line; the fewest actions are " + std::to_string(fewest));
    else if (*level.par != fewest)
        faults.push_back("par is " + std::to_string(*level.par) + " but the fewest actions are " +
                         std::to_string(fewest));
    if (static_cast<int>(level.solution.size()) != fewest)
        faults.push_back("the solution takes " + std::to_string(level.solution.size()) +
                         " actions, the fewest are " + std::to_string(fewest));
    // Zero actions is a fault even for a tutorial, as the board then starts solved; one action is
    // a fault only outside a tutorial.
    if (fewest < (level.tutorial ? 1 : 2))
        faults.push_back("it is solved in " + std::to_string(fewest) + " actions" +
                         (level.tutorial ? "" : " and is not marked as a tutorial"));

    // The replay plays the solution on a fresh board. Solved() is asked before each step because
    // Apply() refuses moves on a solved board: a solution that finishes early is reported for that
    // as well as for the refused steps after it.
    BoardModel board(level);
    for (std::size_t i = 0; i < level.solution.size(); ++i) {
        if (board.Solved())
            faults.push_back("the solution has solved it before step " + std::to_string(i + 1));
        if (!board.Apply(level.solution[i]).accepted)
            faults.push_back("step " + std::to_string(i + 1) + " of the solution is refused");
    }
    if (!board.Solved()) faults.push_back("the solution does not solve it");

    // Solved in `fewest` actions or fewer: the level could do with less. Only lines of play that
    // long are searched, far fewer boards than a deep level can reach.
    bool cut = false;
    // Answers whether the changed level, or the same level under fewer rules, still falls within
    // the original's fewest actions. A search that was cut short and found nothing proves nothing,
    // so `cut` remembers it across all the calls and is reported once at the end.
    auto solvedWithin = [&](const LevelDescription& changed, const BoardModel::Without& without) {
        SolverLimits limits;
        limits.depth = fewest;
        limits.without = without;
        const SolverReport within = Solve(changed, limits);
        cut = cut || within.truncated;
        return within.minimum.has_value();
    };
    for (std::size_t i = 0; i < level.pieces.size(); ++i) {
        const LevelPiece& piece = level.pieces[i];
        // A target is what the level asks for; an emitter, a movable piece or a button may be spare.
        if (piece.kind == LevelPiece::Kind::Target || piece.decoy) continue;
        // WithoutPiece() counts pieces in file order, as `i` does, so the index passes straight
        // through. With a fewest of 5, a solution in 5 or fewer without the piece makes it spare;
        // one that needs 6 does not.
        if (solvedWithin(BoardModel::WithoutPiece(level, i), {}))
            faults.push_back("the piece on line " + std::to_string(piece.line) + " is not needed");
    }
    for (const std::string& mechanic : level.teaches) {
        if (solvedWithin(level, Forbidding(mechanic)))
            faults.push_back("it can be solved in " + std::to_string(fewest) + " actions without " +
                             mechanic);
    }
    if (cut)
        faults.push_back("a search without one of its pieces or mechanics stopped before it saw every board");
    return faults;
}

std::vector<std::string> CheckTitles(const LevelDescription& level) {
    std::vector<std::string> faults;
    for (std::size_t i = 0; i < kTitleLanguages.size(); ++i) {
        const std::string line =
            i == kEnglishTitle ? "\"title:\"" : "\"title." + std::string(kTitleLanguages[i]) + ":\"";
        // A missing title gives only the first fault; the apostrophe is looked for in titles that
        // have text.
        if (level.titles[i].empty())
            faults.push_back("it has no " + line + " line");
        else if (level.titles[i].find('\'') != std::string::npos)
            faults.push_back("the " + line + " line has a straight apostrophe; write \u2019");
    }
    return faults;
}

std::vector<std::string> CheckCurve(const std::vector<LevelDescription>& levels) {
    std::vector<std::string> faults;
    std::set<std::string> taught;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        bool introduces = false;
        // The insert stands left of the || so that it runs for each word; the other way round, a
        // second new mechanic on the same level would not be recorded and would seem new again
        // later. The loop also comes before the skip below, so mechanics taught by a world's first
        // level count as taught.
        for (const std::string& mechanic : levels[i].teaches)
            introduces = taught.insert(mechanic).second || introduces;
        // A world's first level has no predecessor to match, and skipping index 0 also keeps
        // levels[i - 1] inside the list. An equal par passes, and a missing par counts as 0.
        if (i % kLevelsPerWorld == 0 || introduces) continue;
        if (levels[i].par.value_or(0) < levels[i - 1].par.value_or(0))
            faults.push_back("level " + std::to_string(i + 1) + " (" + levels[i].title +
                             ") has a lower par than the level before it and brings in no mechanic");
    }
    return faults;
}

std::vector<std::string> CheckFacings(const std::vector<LevelDescription>& levels) {
    std::set<std::string_view> faced;
    // An emitter must have its facing set here; the parser keeps no emitter line without one.
    for (const LevelDescription& level : levels)
        for (const LevelPiece& piece : level.pieces)
            if (piece.kind == LevelPiece::Kind::Emitter) faced.insert(piece.facing->compass);
    std::vector<std::string> faults;
    for (const Direction& direction : kDirections)
        if (!faced.count(direction.compass))
            faults.push_back("no emitter of the set faces " + std::string(direction.compass));
    return faults;
}

} // namespace game
