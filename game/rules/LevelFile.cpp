#include "game/rules/LevelFile.h"

#include <algorithm>
#include <charconv>
#include <sstream>

namespace game {
namespace {

// A word of the file as a message shows it: quoted, and cut short when it is long.
std::string Quoted(std::string_view text) {
    constexpr std::size_t kLongest = 32;
    if (text.size() <= kLongest) return "\"" + std::string(text) + "\"";
    return "\"" + std::string(text.substr(0, kLongest)) + "...\" (" + std::to_string(text.size()) +
           " characters)";
}

bool IsCellMark(char c) {
    return c == '.' || c == '*' || c == '#' || c == '-';
}

struct Token {
    std::string_view text;
    int column; // 1-based
};

std::vector<Token> Split(std::string_view line) {
    std::vector<Token> tokens;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t')
            ++i;
        if (i > start) tokens.push_back({line.substr(start, i - start), static_cast<int>(start) + 1});
    }
    return tokens;
}

class Reader {
public:
    Reader(std::string_view fileName, std::vector<std::string>& errors)
        : fileName_(fileName), errors_(errors) {}

    void Fault(int line, int column, const std::string& what) {
        std::ostringstream message;
        message << fileName_ << ':' << line << ':' << column << ": " << what;
        errors_.push_back(message.str());
    }

    std::optional<CellPosition> Cell(const Token& token, int line) {
        std::string_view text = token.text;
        if (text.size() >= 2 && text[0] >= 'a' && text[0] <= 'z') {
            int row = 0;
            auto [end, error] = std::from_chars(text.data() + 1, text.data() + text.size(), row);
            if (error == std::errc() && end == text.data() + text.size() && row >= 1)
                return CellPosition{text[0] - 'a', row - 1};
        }
        Fault(line, token.column, Quoted(text) + " is not a cell such as a1 or c4");
        return std::nullopt;
    }

private:
    std::string_view fileName_;
    std::vector<std::string>& errors_;
};

// "a, b, c or d"; with `last` a comma: "a, b, c, d".
template <class Rows, class Word>
std::string WordList(const Rows& rows, Word word, std::string_view last = " or ") {
    std::vector<std::string_view> words;
    for (const auto& row : rows)
        if (std::string_view w = word(row); !w.empty()) words.push_back(w);
    std::string list;
    for (std::size_t i = 0; i < words.size(); ++i)
        list += (i == 0 ? "" : i + 1 == words.size() ? std::string(last) : ", ") + std::string(words[i]);
    return list;
}

// Where each piece may stand, and that no two share a cell.
void CheckPlacements(const LevelDescription& level, Reader& reader) {
    std::vector<int> takenOnLine(level.cells.size(), 0); // 0: free
    auto place = [&](CellPosition at, int line, int column, bool onFloor) {
        if (!level.Inside(at)) {
            reader.Fault(line, column, CellName(at) + " is off the board");
            return;
        }
        CellKind kind = level.CellAt(at);
        if (onFloor && kind != CellKind::Floor && kind != CellKind::Required)
            reader.Fault(line, column,
                         "a movable piece stands on a floor cell (\".\" or \"*\"), and " + CellName(at) +
                             " is not one");
        else if (!onFloor && kind != CellKind::Plinth)
            reader.Fault(line, column,
                         "emitters, targets and buttons stand on a plinth (\"#\"), and " + CellName(at) +
                             " is not one");
        int& taken = takenOnLine[static_cast<std::size_t>(at.row * level.columns + at.column)];
        if (taken)
            reader.Fault(line, column,
                         CellName(at) + " is already taken by the piece on line " + std::to_string(taken));
        else
            taken = line;
    };
    for (const LevelPiece& piece : level.pieces) {
        bool movable = piece.kind == LevelPiece::Kind::Relay || piece.kind == LevelPiece::Kind::Portal;
        place(piece.at, piece.line, piece.atColumn, movable);
        if (piece.kind == LevelPiece::Kind::Portal) place(piece.exit, piece.line, piece.exitColumn, true);
    }
}

// The recorded solution has steps, on the board, and each drag starts where a movable piece
// stands at that moment.
void CheckSolution(const LevelDescription& level, Reader& reader, int lastLine) {
    if (level.solution.empty()) {
        reader.Fault(lastLine, 1, "the level has no \"solution:\" steps");
        return;
    }
    std::vector<char> movable(level.cells.size(), 0);
    auto index = [&](CellPosition at) {
        return static_cast<std::size_t>(at.row * level.columns + at.column);
    };
    for (const LevelPiece& piece : level.pieces) {
        if (piece.kind == LevelPiece::Kind::Relay || piece.kind == LevelPiece::Kind::Portal) {
            if (level.Inside(piece.at)) movable[index(piece.at)] = 1;
            if (piece.kind == LevelPiece::Kind::Portal && level.Inside(piece.exit))
                movable[index(piece.exit)] = 1;
        }
    }
    for (const SolutionStep& step : level.solution) {
        const bool drag = step.kind == SolutionStep::Kind::Drag;
        bool inside = true;
        if (!level.Inside(step.from)) {
            reader.Fault(step.line, step.fromColumn, CellName(step.from) + " is off the board");
            inside = false;
        }
        if (drag && !level.Inside(step.to)) {
            reader.Fault(step.line, step.toColumn, CellName(step.to) + " is off the board");
            inside = false;
        }
        if (!drag || !inside) continue;
        if (!movable[index(step.from)]) {
            reader.Fault(step.line, step.fromColumn,
                         "no relay block or portal end stands on " + CellName(step.from) + " at this step");
            continue;
        }
        movable[index(step.from)] = 0;
        movable[index(step.to)] = 1;
    }
}

// "drag FROM TO" or "tap AT": a step of the solution, or a hint showing one.
std::optional<SolutionStep> ReadStep(Reader& reader, const std::vector<Token>& tokens, int lineNumber) {
    SolutionStep step;
    step.line = lineNumber;
    const std::string_view head = tokens[0].text;
    if (head == "drag" && tokens.size() == 3) {
        step.kind = SolutionStep::Kind::Drag;
        auto from = reader.Cell(tokens[1], lineNumber);
        auto to = reader.Cell(tokens[2], lineNumber);
        if (!from || !to) return std::nullopt;
        step.from = *from;
        step.to = *to;
        step.fromColumn = tokens[1].column;
        step.toColumn = tokens[2].column;
        return step;
    }
    if (head == "tap" && tokens.size() == 2) {
        auto at = reader.Cell(tokens[1], lineNumber);
        if (!at) return std::nullopt;
        step.from = step.to = *at;
        step.fromColumn = step.toColumn = tokens[1].column;
        return step;
    }
    reader.Fault(lineNumber, tokens[0].column, "a step is \"drag FROM TO\" or \"tap AT\"");
    return std::nullopt;
}

std::string StepText(const SolutionStep& step) {
    return step.kind == SolutionStep::Kind::Drag ? "drag " + CellName(step.from) + " " + CellName(step.to)
                                                 : "tap " + CellName(step.from);
}

// A hint shows one step of the recorded solution; one that names no step would mislead.
void CheckHints(Reader& reader, const LevelDescription& level) {
    for (const SolutionStep& hint : level.hints)
        if (std::find(level.solution.begin(), level.solution.end(), hint) == level.solution.end())
            reader.Fault(hint.line, 1, "the hint \"" + StepText(hint) + "\" is no step of the solution");
}

// The lines that say what the level checks hold the level to: "par:", "teaches:" and
// "tutorial". False when the line is none of them.
bool ReadCheckLine(const std::vector<Token>& tokens, LevelDescription& level, Reader& reader, int line) {
    const std::string_view head = tokens[0].text;
    if (head == "tutorial") {
        if (tokens.size() > 1) reader.Fault(line, tokens[1].column, "nothing may follow \"tutorial\"");
        level.tutorial = true;
        return true;
    }
    if (head == "par:") {
        int par = -1;
        if (tokens.size() == 2) {
            std::string_view text = tokens[1].text;
            auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), par);
            if (error != std::errc() || end != text.data() + text.size()) par = -1;
        }
        if (par < 0)
            reader.Fault(line, tokens[0].column, "\"par:\" takes one number of actions");
        else
            level.par = par;
        return true;
    }
    if (head == "teaches:") {
        for (std::size_t i = 1; i < tokens.size(); ++i) {
            if (std::find(kMechanics.begin(), kMechanics.end(), tokens[i].text) == kMechanics.end())
                reader.Fault(line, tokens[i].column,
                             "\"" + std::string(tokens[i].text) + "\" is not one of " +
                                 WordList(
                                     kMechanics, [](std::string_view m) { return m; }, ", "));
            else
                level.teaches.emplace_back(tokens[i].text);
        }
        return true;
    }
    return false;
}

// A piece line may end with "decoy".
bool TakeDecoy(std::vector<Token>& tokens) {
    if (tokens.size() < 2 || tokens.back().text != "decoy") return false;
    tokens.pop_back();
    return true;
}

} // namespace

CellKind LevelDescription::CellAt(CellPosition position) const {
    if (!Inside(position)) return CellKind::None;
    return cells[static_cast<std::size_t>(position.row * columns + position.column)];
}

std::string CellName(CellPosition position) {
    return std::string(1, static_cast<char>('a' + position.column)) + std::to_string(position.row + 1);
}

std::optional<LevelDescription> ParseLevel(std::string_view text, std::string_view fileName,
                                           std::vector<std::string>& errors) {
    const std::size_t faultsBefore = errors.size();
    Reader reader(fileName, errors);
    LevelDescription level;
    enum class Section { None, Cells, Pieces, Solution, Hints } section = Section::None;
    std::vector<std::vector<CellKind>> gridLines;
    std::vector<int> gridLineNumbers;
    int lineNumber = 0;
    // Editors may begin a UTF-8 file with a byte-order mark; it is no part of the first line.
    std::size_t position = text.starts_with("\xEF\xBB\xBF") ? 3 : 0;
    while (position <= text.size()) {
        std::size_t end = text.find('\n', position);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(position, end - position);
        position = end + 1;
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (std::size_t hash = line.find('#'); hash != std::string_view::npos && section != Section::Cells)
            line = line.substr(0, hash);
        std::vector<Token> tokens = Split(line);
        if (tokens.empty()) continue;
        // In the grid "#" is a plinth, so a comment there is "#" followed by something not a cell.
        if (section == Section::Cells && tokens[0].text.starts_with("#") &&
            !std::all_of(tokens[0].text.begin(), tokens[0].text.end(), IsCellMark))
            continue;
        std::string_view head = tokens[0].text;
        if (head == "title:") {
            std::size_t from = line.find("title:") + 6;
            std::string_view title = line.substr(from);
            while (!title.empty() && title.front() == ' ')
                title.remove_prefix(1);
            level.title = std::string(title);
            section = Section::None;
            continue;
        }
        if (section != Section::Cells && ReadCheckLine(tokens, level, reader, lineNumber)) {
            section = Section::None;
            continue;
        }
        if (head == "cells:" || head == "pieces:" || head == "solution:" || head == "hints:") {
            if (tokens.size() > 1)
                reader.Fault(lineNumber, tokens[1].column, "nothing may follow " + Quoted(head));
            section = head == "cells:"      ? Section::Cells
                      : head == "pieces:"   ? Section::Pieces
                      : head == "solution:" ? Section::Solution
                                            : Section::Hints;
            continue;
        }
        switch (section) {
        case Section::None:
            reader.Fault(lineNumber, tokens[0].column,
                         "expected \"title:\", \"cells:\", \"pieces:\", \"solution:\" or \"hints:\"");
            break;
        case Section::Cells: {
            std::vector<CellKind> row;
            for (const Token& token : tokens) {
                if (token.text == ".")
                    row.push_back(CellKind::Floor);
                else if (token.text == "*")
                    row.push_back(CellKind::Required);
                else if (token.text == "#")
                    row.push_back(CellKind::Plinth);
                else if (token.text == "-")
                    row.push_back(CellKind::None);
                else if (std::all_of(token.text.begin(), token.text.end(), IsCellMark))
                    reader.Fault(lineNumber, token.column,
                                 "cells are written apart, with a space between them: " + Quoted(token.text));
                else
                    reader.Fault(lineNumber, token.column,
                                 "a cell is \".\", \"*\", \"#\" or \"-\", not " + Quoted(token.text));
            }
            if (gridLines.empty() && row.size() > static_cast<std::size_t>(kMostColumns))
                reader.Fault(lineNumber, tokens[0].column,
                             "a board has at most " + std::to_string(kMostColumns) +
                                 " columns (a to z), this row has " + std::to_string(row.size()));
            if (!gridLines.empty() && row.size() != gridLines.front().size())
                reader.Fault(lineNumber, tokens[0].column,
                             "this row has " + std::to_string(row.size()) + " cells, the first has " +
                                 std::to_string(gridLines.front().size()));
            gridLines.push_back(std::move(row));
            gridLineNumbers.push_back(lineNumber);
            break;
        }
        case Section::Pieces: {
            LevelPiece piece;
            piece.line = lineNumber;
            piece.decoy = TakeDecoy(tokens);
            std::size_t next = 1;
            auto need = [&](std::size_t count) {
                if (tokens.size() >= count) return true;
                reader.Fault(lineNumber, tokens.back().column + static_cast<int>(tokens.back().text.size()),
                             Quoted(head) + " needs more words here");
                return false;
            };
            auto colour = [&]() {
                if (!need(next + 1)) return false;
                piece.colour = FindColour(tokens[next].text);
                if (!piece.colour) {
                    reader.Fault(lineNumber, tokens[next].column,
                                 Quoted(tokens[next].text) + " is not " +
                                     WordList(kColours, [](const Colour& c) { return c.word; }));
                    return false;
                }
                ++next;
                return true;
            };
            auto keyword = [&](std::string_view word) {
                if (!need(next + 1)) return false;
                if (tokens[next].text != word) {
                    reader.Fault(lineNumber, tokens[next].column, "expected \"" + std::string(word) + "\"");
                    return false;
                }
                ++next;
                return true;
            };
            auto cell = [&](CellPosition& target, int& column) {
                if (!need(next + 1)) return false;
                auto found = reader.Cell(tokens[next], lineNumber);
                if (!found) return false;
                target = *found;
                column = tokens[next].column;
                ++next;
                return true;
            };
            auto facing = [&]() {
                if (!need(next + 1)) return false;
                piece.facing = FindCompass(tokens[next].text);
                if (!piece.facing) {
                    reader.Fault(lineNumber, tokens[next].column,
                                 "a direction is " +
                                     WordList(kDirections, [](const Direction& d) { return d.compass; }));
                    return false;
                }
                ++next;
                return true;
            };
            auto turn = [&]() {
                if (next < tokens.size() && tokens[next].text == "turn") {
                    ++next;
                    if (!need(next + 1)) return false;
                    std::string_view degrees = tokens[next].text;
                    if (degrees != "0" && degrees != "90" && degrees != "180" && degrees != "270") {
                        reader.Fault(lineNumber, tokens[next].column, "a turn is 0, 90, 180 or 270");
                        return false;
                    }
                    piece.turn = std::stoi(std::string(degrees));
                    ++next;
                }
                return true;
            };
            auto notOneOf = [&](const std::string& list) {
                reader.Fault(lineNumber, tokens[next].column,
                             Quoted(tokens[next].text) + " is not one of " + list);
                return false;
            };
            auto variant = [&](Family family) {
                if (!need(next + 1)) return false;
                piece.variant = FindKind(family, tokens[next].text);
                if (!piece.variant)
                    return notOneOf(WordList(
                        kPieceKinds,
                        [family](const PieceKind& k) { return k.family == family ? k.code : ""; }, ", "));
                ++next;
                return true;
            };
            auto rotation = [&]() {
                if (!need(next + 1)) return false;
                const std::string_view word = tokens[next].text;
                if (word != "forward" && word != "back") return notOneOf("forward, back");
                piece.turnsBack = word == "back";
                ++next;
                return true;
            };
            bool ok = false;
            if (head == "emitter") {
                piece.kind = LevelPiece::Kind::Emitter;
                ok = colour() && facing() && keyword("at") && cell(piece.at, piece.atColumn);
            } else if (head == "relay") {
                piece.kind = LevelPiece::Kind::Relay;
                ok = colour() && variant(Family::Relay) && turn() && keyword("at") &&
                     cell(piece.at, piece.atColumn);
            } else if (head == "portal") {
                piece.kind = LevelPiece::Kind::Portal;
                ok = colour() && variant(Family::Portal) && facing() && keyword("at") &&
                     cell(piece.at, piece.atColumn) && keyword("exit") &&
                     cell(piece.exit, piece.exitColumn) && turn();
            } else if (head == "target") {
                piece.kind = LevelPiece::Kind::Target;
                ok = colour() && keyword("at") && cell(piece.at, piece.atColumn);
            } else if (head == "change") {
                piece.kind = LevelPiece::Kind::ColourButton;
                ok = colour() && keyword("at") && cell(piece.at, piece.atColumn);
            } else if (head == "rotate") {
                piece.kind = LevelPiece::Kind::RotateButton;
                ok = rotation() && keyword("at") && cell(piece.at, piece.atColumn);
            } else {
                reader.Fault(lineNumber, tokens[0].column,
                             "a piece is emitter, relay, portal, target, change or rotate, not " +
                                 Quoted(head));
            }
            if (ok && next < tokens.size()) {
                reader.Fault(lineNumber, tokens[next].column, "unexpected " + Quoted(tokens[next].text));
                ok = false;
            }
            if (ok) level.pieces.push_back(piece);
            break;
        }
        case Section::Solution:
            if (auto step = ReadStep(reader, tokens, lineNumber)) level.solution.push_back(*step);
            break;
        case Section::Hints:
            if (auto step = ReadStep(reader, tokens, lineNumber)) level.hints.push_back(*step);
            break;
        }
    }

    // The last line that holds anything: a final line break ends a line, it does not begin one.
    const int lastLine = std::max(1, lineNumber - (text.empty() || text.back() == '\n' ? 1 : 0));
    if (gridLines.empty())
        reader.Fault(lastLine, 1, "the level has no \"cells:\" rows");
    else {
        level.rows = static_cast<int>(gridLines.size());
        level.columns = static_cast<int>(gridLines.front().size());
        level.cells.assign(static_cast<std::size_t>(level.rows * level.columns), CellKind::None);
        for (int r = 0; r < level.rows; ++r) {
            const auto& line =
                gridLines[static_cast<std::size_t>(level.rows - 1 - r)]; // the bottom line is row 1
            for (int c = 0; c < level.columns && c < static_cast<int>(line.size()); ++c)
                level.cells[static_cast<std::size_t>(r * level.columns + c)] =
                    line[static_cast<std::size_t>(c)];
        }
    }
    CheckPlacements(level, reader);
    CheckSolution(level, reader, lastLine);
    CheckHints(reader, level);
    if (std::none_of(level.pieces.begin(), level.pieces.end(),
                     [](const LevelPiece& p) { return p.kind == LevelPiece::Kind::Target; }))
        reader.Fault(lastLine, 1, "the level has no target");
    if (errors.size() != faultsBefore) return std::nullopt;
    return level;
}

namespace {

// "n", "s", "e" or "w" for a travel word.
char CompassLetter(std::string_view travel) {
    const Direction* direction = FindTravel(travel);
    return direction ? direction->compass[0] : '?';
}

// The faces a beam leaves through, as compass letters in the order n, e, s, w, once turned.
std::string FaceLetters(const PieceKind& kind, int turn) {
    std::string letters;
    for (char compass : std::string_view("nesw"))
        for (std::string_view travel : kind.faces) {
            std::string_view turned = travel;
            for (int quarter = 0; quarter < turn / 90; ++quarter) // clockwise from above
                turned = TurnBack(turned);
            if (CompassLetter(turned) == compass) letters += compass;
        }
    return letters;
}

std::string PieceMark(const LevelPiece& piece, bool secondEnd) {
    const std::string letter = piece.colour ? std::string(1, piece.colour->letter) : "";
    switch (piece.kind) {
    case LevelPiece::Kind::Emitter:
        return "E" + letter + ">" + CompassLetter(piece.facing->travel);
    case LevelPiece::Kind::Relay:
        return "R" + letter + FaceLetters(*piece.variant, piece.turn);
    case LevelPiece::Kind::Portal:
        return secondEnd ? "p" + letter + FaceLetters(*piece.variant, piece.turn)
                         : "P" + letter + ">" + CompassLetter(piece.facing->travel);
    case LevelPiece::Kind::Target:
        return "T" + letter;
    case LevelPiece::Kind::ColourButton:
        return "C" + letter;
    case LevelPiece::Kind::RotateButton:
        return piece.turnsBack ? "Qcw" : "Qccw";
    }
    return "?";
}

std::string CellMark(CellKind kind) {
    switch (kind) {
    case CellKind::Floor:
        return ".";
    case CellKind::Required:
        return "*";
    case CellKind::Plinth:
        return "#";
    case CellKind::None:
        break;
    }
    return " ";
}

} // namespace

std::string DrawBoard(const LevelDescription& level) {
    constexpr std::size_t kWidth = 7;
    // Each cell's mark, found in one pass over the pieces: the last piece named on a cell shows.
    std::vector<std::string> marks(level.cells.size());
    auto mark = [&](CellPosition at, std::string text) {
        if (level.Inside(at))
            marks[static_cast<std::size_t>(at.row * level.columns + at.column)] = std::move(text);
    };
    for (const LevelPiece& piece : level.pieces) {
        if (piece.kind == LevelPiece::Kind::Portal && !(piece.exit == piece.at))
            mark(piece.exit, PieceMark(piece, true));
        mark(piece.at, PieceMark(piece, false));
    }
    std::ostringstream out;
    if (!level.title.empty()) out << level.title << "\n";
    for (int r = level.rows - 1; r >= 0; --r) {
        out << (r + 1 < 10 ? " " : "") << r + 1 << " ";
        for (int c = 0; c < level.columns; ++c) {
            const std::string& placed = marks[static_cast<std::size_t>(r * level.columns + c)];
            std::string shown = placed.empty() ? CellMark(level.CellAt({c, r})) : placed;
            if (!placed.empty() && level.CellAt({c, r}) == CellKind::Required) shown += "*";
            out << shown << std::string(kWidth - std::min(shown.size(), kWidth - 1), ' ');
        }
        out << "\n";
    }
    out << "   ";
    for (int c = 0; c < level.columns; ++c)
        out << static_cast<char>('a' + c) << std::string(kWidth - 1, ' ');
    out << "\n";
    out << "   E emitter >facing, R relay block with its holes' faces, P portal main end >entry, p its "
           "second end with its exits, T target, C colour-change button, Qcw/Qccw rotate button "
           "(clockwise or not), * required cell, # plinth\n";
    return out.str();
}

} // namespace game
