/*
 * Reads a level's text into a LevelDescription and writes its cells, steps and board back as text.
 * Reading is one pass: each line is cut into words that remember their columns, then handed to a
 * handler picked by its first word or, failing that, by the section it stands in. Sections may
 * come in any order, so whatever compares one with another waits until the last line has been
 * read. Faults collect as file:line:column messages and reading goes on after them, but a level
 * with even one fault is not returned.
 */
#include "game/rules/LevelFile.h"

#include <algorithm>
#include <charconv>
#include <sstream>

namespace game {
namespace {

// A word of the file as a message shows it: quoted, and cut short when it is long.
std::string Quoted(std::string_view text) {
    constexpr std::size_t kLongest = 32;
    // A word of 40 characters shows its first 32, then the dots and "(40 characters)"; one of
    // exactly 32 is shown whole.
    if (text.size() <= kLongest) return "\"" + std::string(text) + "\"";
    return "\"" + std::string(text.substr(0, kLongest)) + "...\" (" + std::to_string(text.size()) +
           " characters)";
}

// The parser uses these marks twice: to tell a grid row that begins with "#" from a comment, and
// to recognise cells written without spaces, such as "..#".
bool IsCellMark(char c) {
    return c == '.' || c == '*' || c == '#' || c == '-';
}

// The text is a view into the line it was cut from, so tokens are good only while the level's text
// lives.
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
        // Blanks at the end of a line leave start equal to i and add no word. "  a1 b2" gives a1
        // at column 3 and b2 at column 6; a tab counts as one column.
        if (i > start) tokens.push_back({line.substr(start, i - start), static_cast<int>(start) + 1});
    }
    return tokens;
}

// Keeps a view of the file name and a reference to the caller's list, so both must outlive it.
class Reader {
public:
    Reader(std::string_view fileName, std::vector<std::string>& errors)
        : fileName_(fileName), errors_(errors) {}

    void Fault(int line, int column, const std::string& what) {
        std::ostringstream message;
        message << fileName_ << ':' << line << ':' << column << ": " << what;
        errors_.push_back(message.str());
    }

    // Turns a name into zero-based indices: "c4" becomes column 2, row 3. Whether the cell lies on
    // the board is left to the checks after reading, because the board's size is not known while
    // lines are still coming in.
    std::optional<CellPosition> Cell(const Token& token, int line) {
        std::string_view text = token.text;
        if (text.size() >= 2 && text[0] >= 'a' && text[0] <= 'z') {
            int row = 0;
            auto [end, error] = std::from_chars(text.data() + 1, text.data() + text.size(), row);
            // The whole rest of the word must be the number, which refuses "a1x"; the lower bound
            // refuses "a0" and "a-1", and a number too large for an int comes back as an error.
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
    // Rows whose word is empty are dropped, which lets a caller filter a table by returning "" for
    // the rows it does not want.
    for (const auto& row : rows)
        if (std::string_view w = word(row); !w.empty()) words.push_back(w);
    std::string list;
    // The first word is tested before the last, so a list of one gets no separator. Three words
    // give "a, b or c".
    for (std::size_t i = 0; i < words.size(); ++i)
        list += (i == 0 ? "" : i + 1 == words.size() ? std::string(last) : ", ") + std::string(words[i]);
    return list;
}

// Where each piece may stand, and that no two share a cell.
void CheckPlacements(const LevelDescription& level, Reader& reader) {
    // Holds the line of the first piece on each cell, so a later piece can name it. Line numbers
    // begin at 1, which leaves 0 free to mean empty.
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
        // Reached even when the cell is of the wrong kind, so one piece can draw both faults and
        // still blocks the cell for those after it.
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
        // A portal fills two cells. One whose exit is its own main end is reported as taken by the
        // piece on its own line.
        if (piece.kind == LevelPiece::Kind::Portal) place(piece.exit, piece.line, piece.exitColumn, true);
    }
}

// The recorded solution has steps, on the board, and each drag starts where a movable piece
// stands at that moment and ends on an empty cell that takes a piece by the rule table.
void CheckSolution(const LevelDescription& level, Reader& reader, int lastLine) {
    if (level.solution.empty()) {
        reader.Fault(lastLine, 1, "the level has no \"solution:\" steps");
        return;
    }
    // Only occupancy is replayed, not colours, turns or beams: a movable end is a mark on a cell,
    // whichever piece it belongs to. Buttons never move, so their marks stay as first set.
    std::vector<char> movable(level.cells.size(), 0);
    std::vector<char> button(level.cells.size(), 0);
    auto index = [&](CellPosition at) {
        return static_cast<std::size_t>(at.row * level.columns + at.column);
    };
    for (const LevelPiece& piece : level.pieces) {
        // Positions off the board were reported by CheckPlacements() already; here they must be
        // skipped, since their index could fall outside the vectors or on a cell of another row.
        if (!level.Inside(piece.at)) continue;
        if (piece.kind == LevelPiece::Kind::Relay || piece.kind == LevelPiece::Kind::Portal) {
            movable[index(piece.at)] = 1;
            if (piece.kind == LevelPiece::Kind::Portal && level.Inside(piece.exit))
                movable[index(piece.exit)] = 1;
        }
        if (piece.kind == LevelPiece::Kind::ColourButton || piece.kind == LevelPiece::Kind::RotateButton)
            button[index(piece.at)] = 1;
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
        // A tap moves nothing, so being on the board is all that is asked of it here. A drag with
        // an end off the board cannot be indexed and goes no further.
        if (!drag || !inside) continue;
        if (!movable[index(step.from)]) {
            reader.Fault(step.line, step.fromColumn,
                         "no relay block or portal end stands on " + CellName(step.from) + " at this step");
            // A faulty drag is not played: the marks stay as they were, and the following steps
            // are checked as if it had not been there.
            continue;
        }
        const CellKind kind = level.CellAt(step.to);
        // The button mark goes in beside the cell's kind because buttons stand on plinths, and the
        // kind alone cannot tell a button from a bare plinth.
        if (!TakesPiece(kind, button[index(step.to)])) {
            reader.Fault(step.line, step.toColumn,
                         "the game takes no piece on " + CellName(step.to) +
                             (kind == CellKind::None ? " (no cell)" : " (a plinth)"));
            continue;
        }
        // The piece's own mark is still set at this point, so a drag that ends on the cell it
        // starts from is refused here as well.
        if (movable[index(step.to)]) {
            reader.Fault(step.line, step.toColumn,
                         CellName(step.to) + " is taken by a relay block or portal end at this step");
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
    // A known word with the wrong number of words after it matches neither form and ends at the
    // general fault below. The line must have at least one word, which Read() makes sure of.
    if (head == "drag" && tokens.size() == 3) {
        step.kind = SolutionStep::Kind::Drag;
        auto from = reader.Cell(tokens[1], lineNumber);
        auto to = reader.Cell(tokens[2], lineNumber);
        // Both cells are read before either is tested, so a drag with two bad names reports both.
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
        // A tap has its cell at both ends, as the taps that BoardModel lists do.
        step.from = step.to = *at;
        step.fromColumn = step.toColumn = tokens[1].column;
        return step;
    }
    reader.Fault(lineNumber, tokens[0].column, "a step is \"drag FROM TO\" or \"tap AT\"");
    return std::nullopt;
}

// A hint shows one step of the recorded solution; one that names no step would mislead.
void CheckHints(Reader& reader, const LevelDescription& level) {
    // Runs once all lines are in, because the hints may be written above the solution.
    for (const SolutionStep& hint : level.hints)
        if (std::find(level.solution.begin(), level.solution.end(), hint) == level.solution.end())
            reader.Fault(hint.line, 1, "the hint \"" + StepText(hint) + "\" is no step of the solution");
}

// A piece line may end with "decoy".
bool TakeDecoy(std::vector<Token>& tokens) {
    // The first word is never taken: a line of "decoy" alone stays as it is and is reported as an
    // unknown piece.
    if (tokens.size() < 2 || tokens.back().text != "decoy") return false;
    tokens.pop_back();
    return true;
}

// The values index kSectionLines, so a new section needs its handler at the same place in that
// table.
enum class Section { None, Cells, Pieces, Solution, Hints };

// One line of the file, cut at its comment and split into words (at least one).
struct Line {
    std::string_view text;
    std::vector<Token> tokens;
    int number = 0;
    // Needs at least one token; Read() passes no line without.
    std::string_view Head() const { return tokens[0].text; }
};

// The words of a piece line after its first, in order. At and Exit are the word "at" or "exit"
// and a cell; Turn is optional ("turn" and the degrees).
enum class Field { Colour, Facing, RelayKind, PortalKind, Rotation, Turn, At, Exit };

// Only the first `count` fields count. The rest of the array is filled with the enum's zero value,
// Field::Colour, and must not be read.
struct PieceLine {
    std::string_view head;
    LevelPiece::Kind kind;
    std::array<Field, 6> fields;
    std::size_t count;
};

// The fields stand in the order in which the words are written. The optional turn comes before
// "at" for a relay block but after the exit for a portal.
inline constexpr auto kPieceLines = std::to_array<PieceLine>({
    {"emitter", LevelPiece::Kind::Emitter, {Field::Colour, Field::Facing, Field::At}, 3},
    {"relay", LevelPiece::Kind::Relay, {Field::Colour, Field::RelayKind, Field::Turn, Field::At}, 4},
    {"portal",
     LevelPiece::Kind::Portal,
     {Field::Colour, Field::PortalKind, Field::Facing, Field::At, Field::Exit, Field::Turn},
     6},
    {"target", LevelPiece::Kind::Target, {Field::Colour, Field::At}, 2},
    {"change", LevelPiece::Kind::ColourButton, {Field::Colour, Field::At}, 2},
    {"rotate", LevelPiece::Kind::RotateButton, {Field::Rotation, Field::At}, 2},
});

class LevelParser {
public:
    LevelParser(std::string_view fileName, std::vector<std::string>& errors) : reader_(fileName, errors) {}

    // Reads every line; the level is whole once Finish() has checked it.
    void Read(std::string_view text);
    void Finish(int lastLine);
    LevelDescription level;

private:
    // The lines that begin with their own word. Those that end a section may stand anywhere but
    // among the cells, where a word is a cell.
    using Reading = void (LevelParser::*)(Line& line);
    // A word that is not allowed among the cells goes to CellRow() there and is reported as a bad
    // cell. Elsewhere such a line closes the open section: after "par:" the next piece line needs
    // "pieces:" again.
    struct HeadLine {
        std::string_view word;
        Reading read;
        bool amongCells;
        Section opens; // the section that the lines after it belong to
    };
    static const std::array<HeadLine, 14> kHeadLines;
    // The lines of each section, by Section.
    static const std::array<Reading, 5> kSectionLines;

    void Title(Line& line);
    void Tutorial(Line& line);
    void Par(Line& line);
    void Teaches(Line& line);
    void SectionHead(Line& line);
    void Stray(Line& line);
    void CellRow(Line& line);
    void Piece(Line& line);
    void SolutionLine(Line& line);
    void HintLine(Line& line);
    bool PieceField(Field field, const Line& line, std::size_t& next, LevelPiece& piece);

    Reader reader_;
    Section section_ = Section::None;
    // Rows as the file has them, top line first and perhaps of unequal length; Finish() turns them
    // the other way up.
    std::vector<std::vector<CellKind>> gridLines_;
};

// Each language code here must also stand in kTitleLanguages, because Title() uses the place it
// finds there as the index of the title.
const std::array<LevelParser::HeadLine, 14> LevelParser::kHeadLines{{
    {"title:", &LevelParser::Title, true, Section::None},
    {"title.ru:", &LevelParser::Title, true, Section::None},
    {"title.es:", &LevelParser::Title, true, Section::None},
    {"title.it:", &LevelParser::Title, true, Section::None},
    {"title.pt:", &LevelParser::Title, true, Section::None},
    {"title.de:", &LevelParser::Title, true, Section::None},
    {"title.fr:", &LevelParser::Title, true, Section::None},
    {"tutorial", &LevelParser::Tutorial, false, Section::None},
    {"par:", &LevelParser::Par, false, Section::None},
    {"teaches:", &LevelParser::Teaches, false, Section::None},
    {"cells:", &LevelParser::SectionHead, true, Section::Cells},
    {"pieces:", &LevelParser::SectionHead, true, Section::Pieces},
    {"solution:", &LevelParser::SectionHead, true, Section::Solution},
    {"hints:", &LevelParser::SectionHead, true, Section::Hints},
}};

const std::array<LevelParser::Reading, 5> LevelParser::kSectionLines{
    &LevelParser::Stray, &LevelParser::CellRow, &LevelParser::Piece, &LevelParser::SolutionLine,
    &LevelParser::HintLine};

void LevelParser::Read(std::string_view text) {
    int lineNumber = 0;
    // Editors may begin a UTF-8 file with a byte-order mark; it is no part of the first line.
    std::size_t position = text.starts_with("\xEF\xBB\xBF") ? 3 : 0;
    while (position <= text.size()) {
        std::size_t end = text.find('\n', position);
        if (end == std::string_view::npos) end = text.size();
        Line line{text.substr(position, end - position), {}, ++lineNumber};
        position = end + 1;
        // Split() parts words at spaces and tabs only, so the carriage return of a Windows line
        // ending would otherwise stick to the last word.
        if (!line.text.empty() && line.text.back() == '\r') line.text.remove_suffix(1);
        if (std::size_t hash = line.text.find('#');
            hash != std::string_view::npos && section_ != Section::Cells)
            line.text = line.text.substr(0, hash);
        line.tokens = Split(line.text);
        if (line.tokens.empty()) continue;
        // In the grid "#" is a plinth, so a comment there is "#" followed by something not a cell.
        if (section_ == Section::Cells && line.Head().starts_with("#") &&
            !std::all_of(line.Head().begin(), line.Head().end(), IsCellMark))
            continue;
        const auto head = std::find_if(kHeadLines.begin(), kHeadLines.end(), [&](const HeadLine& kind) {
            return kind.word == line.Head() && (kind.amongCells || section_ != Section::Cells);
        });
        // The section changes even if the handler found a fault, so the lines below are still read
        // by the right handler and do not add faults of their own.
        if (head != kHeadLines.end()) {
            (this->*head->read)(line);
            section_ = head->opens;
            continue;
        }
        (this->*kSectionLines[static_cast<std::size_t>(section_)])(line);
    }
    // The last line that holds anything: a final line break ends a line, it does not begin one.
    Finish(std::max(1, lineNumber - (text.empty() || text.back() == '\n' ? 1 : 0)));
}

void LevelParser::Title(Line& line) {
    const std::string_view head = line.Head();
    // Taken from the line's text rather than its tokens, which keeps the spacing between the
    // title's words.
    std::string_view title = line.text.substr(line.text.find(head) + head.size());
    while (!title.empty() && title.front() == ' ')
        title.remove_prefix(1);
    // "title:" is English; "title.xx:" names its language by its code.
    const std::string_view code = head == "title:" ? kTitleLanguages[kEnglishTitle] : head.substr(6, 2);
    const auto language = std::find(kTitleLanguages.begin(), kTitleLanguages.end(), code);
    level.titles[static_cast<std::size_t>(language - kTitleLanguages.begin())] = std::string(title);
    // The English title is kept twice: in its place among the languages, and as the plain title
    // that DrawBoard() and the curve check show.
    if (head == "title:") level.title = std::string(title);
}

void LevelParser::Tutorial(Line& line) {
    if (line.tokens.size() > 1)
        reader_.Fault(line.number, line.tokens[1].column, "nothing may follow \"tutorial\"");
    level.tutorial = true;
}

void LevelParser::Par(Line& line) {
    // -1 stands for no usable number throughout: a wrong count of words, text such as "5x" and a
    // value below zero all end in the one fault. Zero is let through here. A file with no such
    // line leaves par unset, which CheckLevel() reports.
    int par = -1;
    if (line.tokens.size() == 2) {
        std::string_view text = line.tokens[1].text;
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), par);
        if (error != std::errc() || end != text.data() + text.size()) par = -1;
    }
    if (par < 0)
        reader_.Fault(line.number, line.tokens[0].column, "\"par:\" takes one number of actions");
    else
        level.par = par;
}

void LevelParser::Teaches(Line& line) {
    // Each unknown word draws its own fault at its own column, and the known ones beside it are
    // still taken.
    for (std::size_t i = 1; i < line.tokens.size(); ++i) {
        const Token& word = line.tokens[i];
        if (std::find(kMechanics.begin(), kMechanics.end(), word.text) == kMechanics.end())
            reader_.Fault(line.number, word.column,
                          "\"" + std::string(word.text) + "\" is not one of " +
                              WordList(
                                  kMechanics, [](std::string_view m) { return m; }, ", "));
        else
            level.teaches.emplace_back(word.text);
    }
}

void LevelParser::SectionHead(Line& line) {
    // Only checks that the heading stands alone; Read() opens the section from the table.
    if (line.tokens.size() > 1)
        reader_.Fault(line.number, line.tokens[1].column, "nothing may follow " + Quoted(line.Head()));
}

void LevelParser::Stray(Line& line) {
    // Reached by lines outside a section: those before the first heading, and those after a line
    // such as "title:" or "par:" that closed one.
    reader_.Fault(line.number, line.tokens[0].column,
                  "expected \"title:\", \"cells:\", \"pieces:\", \"solution:\" or \"hints:\"");
}

void LevelParser::CellRow(Line& line) {
    std::vector<CellKind> row;
    for (const Token& token : line.tokens) {
        if (token.text == ".")
            row.push_back(CellKind::Floor);
        else if (token.text == "*")
            row.push_back(CellKind::Required);
        else if (token.text == "#")
            row.push_back(CellKind::Plinth);
        else if (token.text == "-")
            row.push_back(CellKind::None);
        else if (std::all_of(token.text.begin(), token.text.end(), IsCellMark))
            reader_.Fault(line.number, token.column,
                          "cells are written apart, with a space between them: " + Quoted(token.text));
        else
            reader_.Fault(line.number, token.column,
                          "a cell is \".\", \"*\", \"#\" or \"-\", not " + Quoted(token.text));
    }
    // The limit comes from cell names having a single letter for the column. Testing the first row
    // is enough, as the others must be as wide as it is.
    if (gridLines_.empty() && row.size() > static_cast<std::size_t>(kMostColumns))
        reader_.Fault(line.number, line.tokens[0].column,
                      "a board has at most " + std::to_string(kMostColumns) +
                          " columns (a to z), this row has " + std::to_string(row.size()));
    if (!gridLines_.empty() && row.size() != gridLines_.front().size())
        reader_.Fault(line.number, line.tokens[0].column,
                      "this row has " + std::to_string(row.size()) + " cells, the first has " +
                          std::to_string(gridLines_.front().size()));
    gridLines_.push_back(std::move(row));
}

void LevelParser::Piece(Line& line) {
    LevelPiece piece;
    piece.line = line.number;
    // Comes off before the fields are read, so that the test for leftover words does not meet it.
    piece.decoy = TakeDecoy(line.tokens);
    const auto kind = std::find_if(kPieceLines.begin(), kPieceLines.end(),
                                   [&](const PieceLine& entry) { return entry.head == line.Head(); });
    if (kind == kPieceLines.end()) {
        reader_.Fault(line.number, line.tokens[0].column,
                      "a piece is " +
                          WordList(kPieceLines, [](const PieceLine& entry) { return entry.head; }) +
                          ", not " + Quoted(line.Head()));
        return;
    }
    piece.kind = kind->kind;
    // The index of the first word not yet used; each field moves it on. After a field fails, the
    // meaning of the words behind it is uncertain, so the line is given up with that one fault.
    std::size_t next = 1;
    for (std::size_t i = 0; i < kind->count; ++i)
        if (!PieceField(kind->fields[i], line, next, piece)) return;
    // Also catches words in the wrong order: a relay line with its turn after the cell skips the
    // optional field, reads "at" and its cell, and ends here with "turn" left over.
    if (next < line.tokens.size()) {
        reader_.Fault(line.number, line.tokens[next].column, "unexpected " + Quoted(line.tokens[next].text));
        return;
    }
    level.pieces.push_back(piece);
}

// Reads one field from the word at `next`. True means that the field is stored and `next` stands
// behind its words; false means that a fault was reported and the piece must be dropped.
bool LevelParser::PieceField(Field field, const Line& line, std::size_t& next, LevelPiece& piece) {
    const std::vector<Token>& tokens = line.tokens;
    // Must come before the test for a missing word, since a portal's turn is the last field and
    // its line may rightly end there. An absent turn leaves `next` where it was; once "turn" is
    // written, the degrees are required.
    if (field == Field::Turn) {
        if (next >= tokens.size() || tokens[next].text != "turn") return true;
        ++next;
    }
    if (next >= tokens.size()) {
        // Points just behind the last word, where the missing one belongs: a last word "at" at
        // column 15 gives column 17.
        reader_.Fault(line.number, tokens.back().column + static_cast<int>(tokens.back().text.size()),
                      Quoted(line.Head()) + " needs more words here");
        return false;
    }
    const Token& word = tokens[next];
    auto notOneOf = [&](const std::string& list) {
        reader_.Fault(line.number, word.column, Quoted(word.text) + " is not one of " + list);
        return false;
    };
    switch (field) {
    case Field::Colour:
        piece.colour = FindColour(word.text);
        if (!piece.colour) {
            reader_.Fault(line.number, word.column,
                          Quoted(word.text) + " is not " +
                              WordList(kColours, [](const Colour& c) { return c.word; }));
            return false;
        }
        break;
    case Field::Facing:
        piece.facing = FindCompass(word.text);
        if (!piece.facing) {
            reader_.Fault(line.number, word.column,
                          "a direction is " +
                              WordList(kDirections, [](const Direction& d) { return d.compass; }));
            return false;
        }
        break;
    case Field::RelayKind:
    case Field::PortalKind: {
        // Both piece families share one table of kinds. The lookup is held to the family, and the
        // list in the message leaves out the other family's codes by giving an empty word for
        // them.
        const Family family = field == Field::RelayKind ? Family::Relay : Family::Portal;
        piece.variant = FindKind(family, word.text);
        if (!piece.variant)
            return notOneOf(WordList(
                kPieceKinds, [family](const PieceKind& k) { return k.family == family ? k.code : ""; },
                ", "));
        break;
    }
    case Field::Rotation:
        if (word.text != "forward" && word.text != "back") return notOneOf("forward, back");
        piece.turnsBack = word.text == "back";
        break;
    case Field::Turn:
        // Comparing the text itself means that the conversion below cannot fail, and it refuses
        // spellings such as "090". FaceLetters() counts on a multiple of 90.
        if (word.text != "0" && word.text != "90" && word.text != "180" && word.text != "270") {
            reader_.Fault(line.number, word.column, "a turn is 0, 90, 180 or 270");
            return false;
        }
        piece.turn = std::stoi(std::string(word.text));
        break;
    case Field::At:
    case Field::Exit: {
        const bool at = field == Field::At;
        const std::string_view keyword = at ? "at" : "exit";
        if (word.text != keyword) {
            reader_.Fault(line.number, word.column, "expected \"" + std::string(keyword) + "\"");
            return false;
        }
        // These fields take two words, so `next` moves once here and once after the switch. The
        // length is tested again because the test at the top covered only the keyword.
        ++next;
        if (next >= tokens.size()) {
            reader_.Fault(line.number, tokens.back().column + static_cast<int>(tokens.back().text.size()),
                          Quoted(line.Head()) + " needs more words here");
            return false;
        }
        auto found = reader_.Cell(tokens[next], line.number);
        if (!found) return false;
        (at ? piece.at : piece.exit) = *found;
        (at ? piece.atColumn : piece.exitColumn) = tokens[next].column;
        break;
    }
    }
    ++next;
    return true;
}

void LevelParser::SolutionLine(Line& line) {
    if (auto step = ReadStep(reader_, line.tokens, line.number)) level.solution.push_back(*step);
}

void LevelParser::HintLine(Line& line) {
    if (auto step = ReadStep(reader_, line.tokens, line.number)) level.hints.push_back(*step);
}

void LevelParser::Finish(int lastLine) {
    if (gridLines_.empty())
        reader_.Fault(lastLine, 1, "the level has no \"cells:\" rows");
    else {
        // From here on the first row's width is the board's. Where a row differs, a fault is
        // already noted, but the copy must still stay in bounds: extra cells are dropped and
        // absent ones remain CellKind::None.
        level.rows = static_cast<int>(gridLines_.size());
        level.columns = static_cast<int>(gridLines_.front().size());
        level.cells.assign(static_cast<std::size_t>(level.rows * level.columns), CellKind::None);
        for (int r = 0; r < level.rows; ++r) {
            // Row index 0 is the board's row 1, written last: with three lines, r = 0 takes line
            // index 2 and r = 2 takes index 0.
            const auto& row =
                gridLines_[static_cast<std::size_t>(level.rows - 1 - r)]; // the bottom line is row 1
            for (int c = 0; c < level.columns && c < static_cast<int>(row.size()); ++c)
                level.cells[static_cast<std::size_t>(r * level.columns + c)] =
                    row[static_cast<std::size_t>(c)];
        }
    }
    // The checks run even when reading has already found faults, so that one parse reports as much
    // as it can. They need the cells laid out above.
    CheckPlacements(level, reader_);
    CheckSolution(level, reader_, lastLine);
    CheckHints(reader_, level);
    if (std::none_of(level.pieces.begin(), level.pieces.end(),
                     [](const LevelPiece& p) { return p.kind == LevelPiece::Kind::Target; }))
        reader_.Fault(lastLine, 1, "the level has no target");
    if (std::none_of(level.pieces.begin(), level.pieces.end(),
                     [](const LevelPiece& p) { return p.kind == LevelPiece::Kind::Emitter; }))
        reader_.Fault(lastLine, 1, "the level has no emitter");
}

} // namespace

CellKind LevelDescription::CellAt(CellPosition position) const {
    // A position off the board reads as no cell, so callers may ask about one without testing it
    // first.
    if (!Inside(position)) return CellKind::None;
    return cells[static_cast<std::size_t>(position.row * columns + position.column)];
}

// Pairs each hint with a step of the solution, using no step twice, and folds equal hints in a row
// into one entry with a count. With solution A B A and hints A A, the first hint takes index 0 and
// the second index 2, which leaves one entry with count 2 and index 2.
std::vector<HintStep> HintSteps(const LevelDescription& level) {
    std::vector<HintStep> steps;
    std::vector<bool> matched(level.solution.size(), false);
    std::size_t next = 0;
    for (const SolutionStep& hint : level.hints) {
        std::optional<std::size_t> index;
        // The first pass looks onward from the step after the last match, so hints follow the
        // order of play; the second starts again from the beginning. With solution A B and hints B
        // A, B takes index 1 and A is found only by the second pass, at 0.
        for (std::size_t pass = 0; pass < 2 && !index; ++pass)
            for (std::size_t i = pass == 0 ? next : 0; i < level.solution.size() && !index; ++i)
                if (!matched[i] && level.solution[i] == hint) index = i;
        if (index) {
            matched[*index] = true;
            next = *index + 1;
        }
        // Only neighbours are folded; the same hint after a different one starts a new entry. A
        // repeat that finds no free step raises the count but keeps the index already there.
        if (!steps.empty() && steps.back().step == hint) {
            ++steps.back().count;
            if (index) steps.back().solutionIndex = index;
        } else {
            steps.push_back({hint, 1, index});
        }
    }
    return steps;
}

// The reverse of Reader::Cell(): column 2, row 3 gives "c4". The column must be 0 to 25 to come
// out as a letter.
std::string CellName(CellPosition position) {
    return std::string(1, static_cast<char>('a' + position.column)) + std::to_string(position.row + 1);
}

std::optional<LevelDescription> ParseLevel(std::string_view text, std::string_view fileName,
                                           std::vector<std::string>& errors) {
    // The caller may pass a list that already holds messages from other files, so success is
    // judged by whether it grew, not by whether it is empty.
    const std::size_t faultsBefore = errors.size();
    LevelParser parser(fileName, errors);
    parser.Read(text);
    if (errors.size() != faultsBefore) return std::nullopt;
    // A member is not moved from implicitly on return, so without std::move the whole level would
    // be copied.
    return std::move(parser.level);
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
    // The outer loop sets the order of the letters, whatever order the kind lists its faces in. A
    // word that is no direction comes out as '?' and so adds nothing.
    for (char compass : std::string_view("nesw"))
        for (std::string_view travel : kind.faces) {
            std::string_view turned = travel;
            for (int quarter = 0; quarter < turn / 90; ++quarter) // clockwise from above
                turned = TurnBack(turned);
            if (CompassLetter(turned) == compass) letters += compass;
        }
    return letters;
}

// Only a portal looks at `secondEnd`. Emitters and main ends need a facing, relay blocks and
// second ends a variant; the parser keeps no such piece without them. The letter is empty for a
// piece without a colour.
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
        // A back rotation is clockwise seen from above, the same sense as the quarter turns in
        // FaceLetters().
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
    // A missing cell is drawn as a blank, unlike the "-" that stands for it in the file.
    return " ";
}

} // namespace

std::string StepText(const SolutionStep& step) {
    // Gives the same form that ReadStep() takes, so a step in a message can be pasted into a level
    // file.
    return step.kind == SolutionStep::Kind::Drag ? "drag " + CellName(step.from) + " " + CellName(step.to)
                                                 : "tap " + CellName(step.from);
}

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
    // Drawn from the highest row down, so the picture stands the same way up as the rows in the
    // file.
    for (int r = level.rows - 1; r >= 0; --r) {
        // The number is padded to two places and followed by a space, three characters in all,
        // matching the indent before the column letters.
        out << (r + 1 < 10 ? " " : "") << r + 1 << " ";
        for (int c = 0; c < level.columns; ++c) {
            const std::string& placed = marks[static_cast<std::size_t>(r * level.columns + c)];
            std::string shown = placed.empty() ? CellMark(level.CellAt({c, r})) : placed;
            // The piece's mark hides the cell's own, so the star is added behind it to keep a
            // required cell visible.
            if (!placed.empty() && level.CellAt({c, r}) == CellKind::Required) shown += "*";
            // Fills the mark up to seven characters and leaves at least one space: "." gets six,
            // "Qccw" three. The min keeps the unsigned subtraction from wrapping when a mark is
            // longer than the column; such a mark only pushes the rest of its row to the right.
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
