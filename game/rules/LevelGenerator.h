#pragma once
// Levels made from ideas and kept only when the solver proves them. An idea is a kit and a trick
// (a beam split to several targets, a chain of turns, a block turned on its way in, a colour
// traded on a button, a button to tap round first, a cell to cover): the generator builds a
// solved board from the idea, scatters its blocks, and keeps the board only when its par is the
// one asked for, every piece is needed, what it teaches is forced, at most two sets of actions
// solve it at par, a player who plays for the most lit targets solves it within par less than one
// time in five, no colour swap in flight finishes it, and its solution taps no button three
// times in a row.
//
// It runs a board at a time, so that a caller can spread the work over frames.
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "game/rules/LevelFile.h"

namespace game {

struct GeneratorRequest {
    std::uint64_t seed = 0;
    int par = 4;
    std::vector<std::string> teaches; // mechanics the level must force, beside its idea's own
    std::string title;                // empty: named after its idea
};

struct GeneratedLevel {
    std::string text; // the level file, with its solution, hints, par and teaches
    LevelDescription level;
    int boards = 0; // candidate boards tried
};

class LevelGenerator {
public:
    explicit LevelGenerator(GeneratorRequest request);

    // Tries one candidate board; true once a level is found or the tries are used up.
    bool Step();
    bool Done() const { return done_; }
    // The level, once Step() has said it is done; none when no board held.
    const std::optional<GeneratedLevel>& Result() const { return result_; }
    int Boards() const { return boards_; }

    static constexpr int kMostBoards = 20000;

private:
    GeneratorRequest request_;
    std::mt19937_64 random_;
    std::optional<GeneratedLevel> result_;
    int boards_ = 0;
    bool done_ = false;
};

// Runs the generator to its end.
std::optional<GeneratedLevel> GenerateLevel(const GeneratorRequest& request);

} // namespace game
