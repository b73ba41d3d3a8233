#pragma once
// What the game knows about its pieces, in one place: the colours (word, letter, RGBA, the shape
// of their mark, the tag of their colour-change button), the kinds of relay blocks and portals
// (their code in level files and the faces that carry a hole), the names of the templates and
// scene objects made from both, and the heights and sizes that pieces, markers and meshes share.
// The level reader and loader, the spawner, the buttons, the name rules, the game's meshes and
// the template generator (tools/prism-templates) all read these tables: a new colour or kind is
// a row here, and its templates are generated from it.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "game/world/Directions.h"

namespace game {

// [SECTION] Colours

struct Colour {
    std::string_view word; // in level files, on components and on beams
    char letter;           // in piece names
    glm::vec4 rgba;        // of materials, beams and sparks
    // The shape of the mark that shows the colour without its hue: circle, plus, square or star,
    // never a triangle or an arrow (the notches by the holes are), and apart even when small.
    std::string_view mark;
    std::string_view buttonTag; // of its colour-change button
    std::size_t spawnRank;      // the level spawner places the colours of one kind in this order
    // The texture its beams flow with, each with a pattern of its own: seen without red and
    // green, a green and a yellow beam look alike, and so do a red and a blue one.
    std::string_view beamTexture;
};

// A tap moves a colour-change button on to the next row, and from the last back to the first.
inline constexpr auto kColours = std::to_array<Colour>({
    {"red", 'r', {1.0f, 0.0f, 0.0f, 1.0f}, "circle", "change_button_red", 3, "flowLongDashes"},
    {"green", 'g', {0.0f, 1.0f, 0.0f, 1.0f}, "plus", "change_button_green", 1, "flowDashes"},
    {"blue", 'b', {0.0f, 0.0f, 1.0f, 1.0f}, "square", "change_button_blue", 2, "flow"},
    // (255, 235, 4) / 255
    {"yellow", 'y', {1.0f, 0.92156863f, 0.015686275f, 1.0f}, "star", "change_button_yellow", 0, "flowDots"},
});

// An indicator that is not lit shows grey; a lit one shows white.
namespace colour {
inline constexpr glm::vec4 Grey{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr glm::vec4 White{1.0f, 1.0f, 1.0f, 1.0f};
} // namespace colour

// Beams compare colour words at every hand-off; a word is a few letters, which compare in line
// faster than through a call.
constexpr bool SameColour(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) return false;
    return true;
}

// Null for anything that is not one of the rows.
const Colour* FindColour(std::string_view word);
const Colour* FindColourByLetter(char letter);
const Colour* FindColourByButtonTag(std::string_view tag);
std::size_t IndexOf(const Colour& colour);
const Colour& NextInCycle(const Colour& colour);

// The rows of kColours by spawnRank.
constexpr std::array<std::size_t, kColours.size()> ColoursInSpawnOrder() {
    std::array<std::size_t, kColours.size()> order{};
    for (std::size_t i = 0; i < kColours.size(); ++i)
        order[kColours[i].spawnRank] = i;
    return order;
}

// [SECTION] Kinds of relay blocks and portals

enum class Family { Relay, Portal };

// Travel words of the beams that leave through a piece's holes, one per launch point, in the
// order of its launch points.
struct Faces {
    std::array<std::string_view, 4> travel{};
    std::size_t count = 0;

    const std::string_view* begin() const { return travel.data(); }
    const std::string_view* end() const { return travel.data() + count; }
};

struct PieceKind {
    Family family;
    std::string_view code; // in level files
    // Unturned: a relay block's own holes, a portal's exits on its second end.
    Faces faces;
    // The template of a colour: "<stem>_<colour word><suffix>".
    std::string_view templateStem;
    std::string_view templateSuffix;
};

// In the order in which the level spawner places them and a colour-change button lists its
// replacements. A relay block's name carries its code at
// character 6 ("Block_"), a portal end's at character 7 ("Portal_"), and the colour letter one
// character after the code.
inline constexpr auto kPieceKinds = std::to_array<PieceKind>({
    {Family::Relay, "2", {{"up", "left"}, 2}, "reset_2", ""},
    {Family::Relay, "3", {{"up", "left", "down"}, 3}, "reset_3", ""},
    {Family::Relay, "4", {{"up", "left", "down", "right"}, 4}, "reset_4", ""},
    {Family::Portal, "1", {{"left"}, 1}, "portal_1", ""},
    {Family::Portal, "2a", {{"left", "up"}, 2}, "portal_2", "_1"},
    {Family::Portal, "2", {{"left", "right"}, 2}, "portal_2", ""},
    {Family::Portal, "3", {{"left", "up", "down"}, 3}, "portal_3", ""},
    {Family::Portal, "4", {{"up", "left", "down", "right"}, 4}, "portal_4", ""},
});

// Null when the family has no kind of that code.
const PieceKind* FindKind(Family family, std::string_view code);
std::size_t IndexOf(const PieceKind& kind);
// "Block_" or "Portal_": the part of a piece's name before its code.
std::string_view NamePrefix(Family family);

// [SECTION] Names of templates and scene objects

std::string TemplateName(const PieceKind& kind, const Colour& colour);    // "portal_2_red_1"
std::string PieceObjectName(const PieceKind& kind, const Colour& colour); // "Portal_2a_r"
std::string SecondEndName(const PieceKind& kind, const Colour& colour);   // "Portal_2a_r_out"
std::string EmitterTemplateName(const Colour& colour);                    // "emitter_red"
std::string EmitterObjectName(const Colour& colour);                      // "Start_r"
std::string TargetTemplateName(const Colour& colour);                     // "target_red"
std::string TargetObjectName(const Colour& colour);                       // "End_r"
std::string ColourButtonTemplateName(const Colour& colour);               // "button_red"
std::string ColourButtonObjectName(const Colour& colour);                 // "Button_r"
std::string RotateButtonTemplateName(bool back);                          // "rotate_back"
std::string RotateButtonObjectName(bool back);                            // "Rotate_back"
inline constexpr std::string_view kFloorTemplate = "floor";
inline constexpr std::string_view kRequiredFloorTemplate = "floor_required";
inline constexpr std::string_view kPlinthTemplate = "plinth";
// A length of the board's rim: a wall the beams strike, drawn lower than it reaches.
inline constexpr std::string_view kRimTemplate = "rim";
// The content file of a template: "templates/<name>.json".
std::string TemplateFile(std::string_view name);

// The child of a portal's main end that links it to its second end while either end is carried
// or pointed at: a faint arc drawn by the line segments on its children, this many.
inline constexpr std::string_view kPairLinkName = "Link";
inline constexpr int kPairArcSegments = 12;
// A portal's main end, unturned, takes in beams travelling this way, through the one hole of its
// mesh: on the face that beams travelling the other way leave by.
inline constexpr std::string_view kPortalEntry = direction::Up;
inline constexpr std::string_view kPortalEntryFace = direction::Down;

// The level entrance finds emitters by this prefix of their names.
inline constexpr std::string_view kEmitterNamePrefix = "Start";

// [SECTION] Heights and sizes

inline constexpr float kPieceHeight = 0.55f;  // world y of a piece standing on the board
inline constexpr float kMarkerHeight = 1.25f; // world y of the mover's landing and start markers
// The edge of every piece's body (its collider); launch points sit on its faces. In double, as
// the template generator writes it.
inline constexpr double kBodyWidth = 0.8;
// Relay blocks and portal ends stand with their own z axis upright, so that a rotate button turns
// them about it: their root is turned this way (Euler degrees), and a face of the board is
// UprightFace(travel) of the piece's own frame.
inline constexpr glm::vec3 kUprightAngles{-90.0f, 0.0f, 0.0f};
std::string_view UprightFace(std::string_view travel); // "+x", "-x", "-y" or "+y"
// Every piece's mesh is exactly as wide as its body and the engine's unit shapes are not, so the
// pieces draw the game's own meshes, built at this edge: a cell shows floor round each piece.
inline constexpr float kPieceMeshEdge = static_cast<float>(kBodyWidth);
inline constexpr std::string_view kPieceBoxMesh = "piece:box";
inline constexpr std::string_view kPieceCylinderMesh = "piece:cylinder";
inline constexpr std::string_view kPiecePyramidMesh = "piece:pyramid";
// The holed block's mesh: its name, and the geometry it is built with.
std::string HoledMeshName(const PieceKind& kind); // "holedBox:" and the upright faces: "holedBox:+x-y"
std::string PortalEntryMeshName();                // "holedBox:-x"
inline constexpr float kHoleRadius = 0.17f;
inline constexpr float kHoleDepth = 0.15f;
inline constexpr int kHoleSegments = 32;
// A colour's mark: mesh "mark:<shape>", a flat decal this wide.
std::string MarkMeshName(const Colour& colour);
inline constexpr float kMarkMeshSize = 0.5f;
// How many times in a row a hint's tap is made, 2 to 9: mesh "count:<n>", this tall.
std::string CountMeshName(int count);

// The notch on a holed piece's top that points at each of its holes, a flat arrow this wide and
// long, and the glowing disc that lights the floor of each hole.
inline constexpr std::string_view kNotchMesh = "mark:notch";
inline constexpr float kNotchWidth = 0.2f;
inline constexpr float kNotchLength = 0.12f;
// The rim's drawn slab: its thickness, and the height of its top above the floor (below the
// beams' height, so that a beam strikes its top edge in plain sight).
inline constexpr float kRimThickness = 0.12f;
inline constexpr float kRimTop = 0.62f;
// Marks, rings, notches and glows stand this far outside the face of the mesh they lie on.
inline constexpr float kMarkLift = 0.015f;

} // namespace game
