#include "game/PieceTemplates.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>

#include "engine/core/EulerAngles.h"
#include "engine/scene/MadeContent.h"
#include "game/interaction/RotateButton.h"
#include "game/world/PieceCatalogue.h"
#include "game/world/Tags.h"

namespace game {
namespace {

using Json = nlohmann::ordered_json;

// [SECTION] Numbers as a level author reads them

// A float of the game as the shortest decimal that gives it back: whole numbers without a point.
Json Number(float value) {
    if (value == std::floor(value) && std::abs(value) < 1e6f) return static_cast<int>(value);
    char text[32];
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        if (std::strtof(text, nullptr) == value) break;
    }
    return std::strtod(text, nullptr);
}

Json Numbers(glm::vec3 value) {
    return Json::array({Number(value.x), Number(value.y), Number(value.z)});
}

Json Numbers(glm::vec4 value) {
    return Json::array({Number(value.r), Number(value.g), Number(value.b), Number(value.a)});
}

Json Rgba(const Colour& colour) {
    return Numbers(colour.rgba);
}

Json Rgb(const Colour& colour) {
    return Json::array({Number(colour.rgba.r), Number(colour.rgba.g), Number(colour.rgba.b)});
}

double Round4(double value) {
    return std::round(value * 1e4) / 1e4;
}

// Each of red, green and blue scaled by `share` and rounded to four places.
Json Scaled(const Colour& colour, double share) {
    Json scaled = Json::array();
    for (float component : {colour.rgba.r, colour.rgba.g, colour.rgba.b})
        scaled.push_back(Round4(Number(component).get<double>() * share));
    return scaled;
}

Json Dim(const Colour& colour, double share) {
    Json dimmed = Scaled(colour, share);
    dimmed.push_back(1);
    return dimmed;
}

// [SECTION] Building blocks

constexpr double kHalf = kBodyWidth / 2; // launch points sit on the body's faces
// Marks lie on the faces of the piece's mesh, which the catalogue builds at kPieceMeshEdge.
constexpr float kTop = kPieceMeshEdge / 2;
constexpr float kLift = kMarkLift;

Json Component(std::string_view type, Json fields = Json::object()) {
    Json component = {{"type", type}};
    if (!fields.empty()) component["fields"] = std::move(fields);
    return component;
}

Json Ref(const std::string& path) {
    return {{"object", path}};
}

Json Asset(const std::string& name) {
    return {{"asset", name}};
}

Json TemplateRef(const std::string& name) {
    return {{"template", TemplateFile(name)}};
}

Json Mesh(std::string_view name, const std::string& material) {
    return Json::array({Component("MeshFilter", {{"mesh", name}}),
                        Component("MeshRenderer", {{"sharedMaterial", Asset(material)}})});
}

Json Joined(Json first, const Json& more) {
    for (const Json& item : more)
        first.push_back(item);
    return first;
}

Json Body() {
    return Component("BoxCollider", {{"size", Json::array({2 * kHalf, 2 * kHalf, 2 * kHalf})}});
}

std::string PieceMaterial(const Colour& colour) {
    return "materials/piece_" + std::string(colour.word);
}

std::string MarkMaterial(const Colour& colour) {
    return "materials/mark_" + std::string(colour.word);
}

// A beam's own: the colour's pattern flows along it.
std::string BeamMaterial(const Colour& colour) {
    return "materials/beam_" + std::string(colour.word);
}

// Per face of the piece's upright frame: where its launch point sits (in body half-widths) and
// the Euler angles that turn the point's forward axis out of the face.
struct LaunchFace {
    std::string_view face;
    int x, y;
    Json rotation;
};
const LaunchFace& FaceOf(std::string_view travel) {
    static const LaunchFace faces[] = {{"+x", 1, 0, {0, 90, 0}},
                                       {"-x", -1, 0, {0, 270, 0}},
                                       {"-y", 0, -1, {90, 90, 0}},
                                       {"+y", 0, 1, {270, 90, 0}}};
    for (const LaunchFace& face : faces)
        if (face.face == UprightFace(travel)) return face;
    return faces[0];
}

Json Offset(int sign) {
    return sign == 0 ? Json(0) : Json(sign * kHalf);
}

Json LaunchPoint(const std::string& name, std::string_view travel, const Colour& colour) {
    const LaunchFace& face = FaceOf(travel);
    return {{"name", name},
            {"position", Json::array({Offset(face.x), Offset(face.y), 0})},
            {"rotation", face.rotation},
            {"components",
             Json::array({Component("LineRenderer", {{"color", Rgba(colour)},
                                                     {"width", 0.09},
                                                     {"sharedMaterial", Asset(BeamMaterial(colour))}}),
                          Component("BeamFlow")})}};
}

// Euler angles that turn a flat decal's face (its +y) to `up` and its +z to `forward`, rounded so
// that the files read as angles.
Json Facing(glm::vec3 up, glm::vec3 forward) {
    const glm::mat3 turn(glm::cross(up, forward), up, forward);
    const glm::vec3 degrees = engine::EulerFromQuat(glm::quat_cast(turn));
    Json angles = Json::array();
    for (int i = 0; i < 3; ++i) {
        float rounded = std::round(degrees[i] * 1000.0f) / 1000.0f;
        if (rounded <= -180.0f) rounded += 360.0f;
        angles.push_back(Number(rounded == 0.0f ? 0.0f : rounded));
    }
    return angles;
}

// A flat decal lying on a face: `at` is its centre, `up` the face's outward normal, both in the
// frame of the object it belongs to.
Json Decal(std::string_view name, glm::vec3 at, glm::vec3 up, glm::vec3 forward, float scale,
           std::string_view mesh, const std::string& material) {
    return {{"name", name},
            {"position", Numbers(at)},
            {"rotation", Facing(up, forward)},
            {"scale", {Number(scale), 1, Number(scale)}},
            {"components", Mesh(mesh, material)}};
}

// Relay blocks and portal ends stand with their own z upright; everything else has y up.
constexpr glm::vec3 kUprightUp{0, 0, 1}, kUprightNorth{0, 1, 0};
constexpr glm::vec3 kFlatUp{0, 1, 0}, kFlatNorth{0, 0, 1};

// The colour's mark lying `height` above the piece's centre.
Json Mark(const Colour& colour, float height, bool upright, float scale = 0.7f) {
    const glm::vec3 up = upright ? kUprightUp : kFlatUp;
    return Decal("Mark", up * height, up, upright ? kUprightNorth : kFlatNorth, scale, MarkMeshName(colour),
                 MarkMaterial(colour));
}

// The sparks where a beam stops, and over them the beam's mark, so that a beam that ends short
// says its colour there without its hue. The mark floats above the tops of the pieces it may
// strike; `upright` for the sparks of relay blocks and portal ends.
Json Sparks(const std::string& name, const Colour& colour, bool active, bool upright) {
    constexpr float kMarkAbove = 0.45f;
    return {{"name", name},
            {"active", active},
            {"components", Json::array({Component("ParticleSystem", {{"startColor", Rgba(colour)}})})},
            {"children", Json::array({Mark(colour, kMarkAbove, upright, 0.45f)})}};
}

// The outward normal of the face a beam leaves through, in the upright piece's frame.
glm::vec3 FaceNormal(std::string_view travel) {
    const std::string_view face = UprightFace(travel);
    const float sign = face[0] == '+' ? 1.0f : -1.0f;
    return face[1] == 'x' ? glm::vec3(sign, 0, 0) : glm::vec3(0, sign, 0);
}

// What shows a hole from above and from its side: a notch on the top by it, and a disc glowing on
// the floor of its recess. The notch points out of an exit, into an entry.
void AddHoleSign(Json& children, std::string_view travel, const Colour& colour, std::size_t i,
                 bool entry = false) {
    const glm::vec3 out = FaceNormal(travel);
    const float reach = kTop - 0.04f - kNotchLength / 2;
    children.push_back(Decal("Notch" + std::to_string(i), out * reach + kUprightUp * (kTop + kLift),
                             kUprightUp, entry ? -out : out, 1.0f, kNotchMesh, MarkMaterial(colour)));
    children.push_back(Decal("Glow" + std::to_string(i), out * (kTop - kHoleDepth + kLift), out, kUprightUp,
                             2.0f * kHoleRadius / kMarkMeshSize, "mark:circle", MarkMaterial(colour)));
}

void AddHoleSigns(Json& children, const PieceKind& kind, const Colour& colour) {
    std::size_t i = 0;
    for (std::string_view travel : kind.faces)
        AddHoleSign(children, travel, colour, i++);
}

// The two ends of a pair differ in shape and in light. The mouth, where the beam goes in, is a
// dark well ringed in the pair's colour, its mark small in the middle of the dark; the far end,
// where the beam comes out, carries a short post glowing white, its mark on the post's top.
constexpr float kPairRingScale = 0.5f;
constexpr float kBeaconWidth = 0.36f, kBeaconHeight = 0.14f;

Json PairWell() {
    constexpr float ringInside = 2.0f * (0.4f - 0.1f) * kPairRingScale; // the torus's inner diameter
    return Decal("Core", kUprightUp * (kTop + kLift), kUprightUp, kUprightNorth, ringInside / kMarkMeshSize,
                 "mark:circle", "materials/portal_entry");
}

Json PairRing(const Colour& colour) {
    constexpr float scale = kPairRingScale, thickness = 0.1f * scale; // the torus's minor radius
    return {{"name", "Ring"},
            {"position", Numbers(kUprightUp * (kTop + thickness))},
            {"rotation", Facing(kUprightUp, kUprightNorth)},
            {"scale", {scale, scale, scale}},
            {"components", Mesh("torus", MarkMaterial(colour))}};
}

Json PairBeacon() {
    return {{"name", "Beacon"},
            {"position", Numbers(kUprightUp * (kTop + kBeaconHeight / 2))},
            {"rotation", Facing(kUprightUp, kUprightNorth)},
            {"scale", {Number(kBeaconWidth), Number(kBeaconHeight), Number(kBeaconWidth)}},
            {"components", Mesh("cylinder", "materials/portal_exit")}};
}

Json PairMark(const Colour& colour, bool mouth) {
    return mouth ? Mark(colour, kTop + 2 * kLift, true, 0.34f)
                 : Mark(colour, kTop + kBeaconHeight + kLift, true, 0.6f);
}

// Landing places: a trigger volume below the beams (which travel at the pieces' height) and a
// floor detector.
Json Landing() {
    return Json::array({Component(
        "BoxCollider", {{"center", {0, 0.15, 0}}, {"size", {0.9, 0.3, 0.9}}, {"isTrigger", true}})});
}

Json FloorDetector() {
    return Component("FloorDetector", {{"floorMeshes", {"tile"}}});
}

Json Particles(const std::string& name, Json rgba) {
    return {{"name", name},
            {"active", true},
            {"position", {0, 0.05, 0}},
            {"components", Json::array({Component("ParticleSystem", {{"startColor", std::move(rgba)},
                                                                     {"emissionRate", 6},
                                                                     {"lifetime", 0.8},
                                                                     {"speed", 0.4},
                                                                     {"size", 0.04}})})}};
}

// A sprite lying flat, added to the light under it unless `blended` (then it shows its own
// colour, so that a grey sign stays grey on a bright floor); `flipX` only where the sprite is
// flipped by its button.
Json FlatSprite(const std::string& name, std::string_view sprite, Json position, float scale, Json colour,
                Json flipX = nullptr, bool blended = false) {
    Json fields = {{"sprite", sprite}, {"color", std::move(colour)}};
    if (!flipX.is_null()) fields["flipX"] = std::move(flipX);
    fields["additive"] = !blended;
    return {{"name", name},
            {"position", std::move(position)},
            {"rotation", {90, 0, 0}},
            {"scale", {Number(scale), Number(scale), Number(scale)}},
            {"components", Json::array({Component("SpriteRenderer", std::move(fields))})}};
}

// A faint arc between a pair's ends, shown while either end is carried or pointed at: one line
// segment on each child.
Json PairLink(const Colour& colour) {
    Json faint = Scaled(colour, 1.0);
    faint.push_back(0.45);
    Json segments = Json::array();
    for (int i = 0; i < kPairArcSegments; ++i)
        segments.push_back(
            {{"name", "Arc" + std::to_string(i)},
             {"components",
              Json::array({Component(
                  "LineRenderer",
                  {{"color", faint}, {"width", 0.05}, {"sharedMaterial", Asset("materials/beam")}})})}});
    return {{"name", std::string(kPairLinkName)}, {"active", false}, {"children", segments}};
}

// [SECTION] The pieces

// A launch point for each face of the kind and its sparks, children of the object at `path`; the
// lists get the references the piece's component takes.
void AddLaunchFaces(Json& children, Json& launches, Json& sparks, const PieceKind& kind, const Colour& colour,
                    const std::string& path) {
    std::size_t i = 0;
    for (std::string_view travel : kind.faces)
        children.push_back(LaunchPoint("Launch" + std::to_string(i++), travel, colour));
    for (i = 0; i < kind.faces.count; ++i) {
        children.push_back(Sparks("Sparks" + std::to_string(i), colour, false, true));
        launches.push_back(Ref(path + "/Launch" + std::to_string(i)));
        sparks.push_back(Ref(path + "/Sparks" + std::to_string(i)));
    }
}

Json RelayBlockTemplate(const PieceKind& kind, const Colour& colour) {
    const std::string name = PieceObjectName(kind, colour);
    Json children = Json::array(), launches = Json::array(), sparks = Json::array();
    AddLaunchFaces(children, launches, sparks, kind, colour, name);
    children.push_back(Mark(colour, kTop + kLift, true));
    AddHoleSigns(children, kind, colour);
    Json components = Joined(Json::array({Body()}), Mesh(HoledMeshName(kind), PieceMaterial(colour)));
    components.push_back(
        Component("RelayBlock", {{"colour", colour.word}, {"launchPoints", launches}, {"sparks", sparks}}));
    return {{"object",
             {{"name", name},
              {"tag", tag::RelayBlock},
              {"rotation", Numbers(kUprightAngles)},
              {"components", components},
              {"children", children}}}};
}

Json PortalTemplate(const PieceKind& kind, const Colour& colour) {
    const std::string name = PieceObjectName(kind, colour);
    const std::string second = SecondEndName(kind, colour);
    Json exits = Json::array(), launches = Json::array(), sparks = Json::array();
    AddLaunchFaces(exits, launches, sparks, kind, colour, name + "/" + second);
    exits.push_back(PairBeacon());
    exits.push_back(PairMark(colour, false));
    AddHoleSigns(exits, kind, colour);
    Json secondEnd = {
        {"name", second},
        {"tag", tag::PortalSecondEnd},
        {"position", {2, 0, 0}},
        {"components", Joined(Json::array({Body()}), Mesh(HoledMeshName(kind), PieceMaterial(colour)))},
        {"children", exits}};
    Json entrance = Json::array({secondEnd, PairRing(colour), PairWell(), PairMark(colour, true)});
    AddHoleSign(entrance, kPortalEntryFace, colour, 0, true);
    entrance.push_back(PairLink(colour));
    Json components = Joined(Json::array({Body()}), Mesh(PortalEntryMeshName(), PieceMaterial(colour)));
    components.push_back(Component("Portal", {{"colour", colour.word},
                                              {"entryDirection", kPortalEntry},
                                              {"secondEnd", Ref(name + "/" + second)},
                                              {"launchPoints", launches},
                                              {"sparks", sparks}}));
    return {{"object",
             {{"name", name},
              {"tag", tag::PortalMainEnd},
              {"rotation", Numbers(kUprightAngles)},
              {"components", components},
              {"children", entrance}}}};
}

Json EmitterTemplate(const Colour& colour) {
    const std::string name = EmitterObjectName(colour);
    Json components = Joined(Json::array({Body()}), Mesh(kPiecePyramidMesh, PieceMaterial(colour)));
    components.push_back(Component(
        "LineRenderer",
        {{"color", Rgba(colour)}, {"width", 0.1}, {"sharedMaterial", Asset(BeamMaterial(colour))}}));
    components.push_back(Component("BeamFlow"));
    components.push_back(Component("Emitter", {{"colour", colour.word},
                                               {"launchPoint", Ref(name + "/Launch")},
                                               {"sparks", Ref(name + "/Sparks")}}));
    components.push_back(Component("LevelEntrance"));
    // The crystal spins about a level axis above the apex; the mark floats clear of its sweep.
    constexpr float crystalAt = kTop + 0.12f, crystalEdge = 0.24f;
    constexpr float crystalReach = crystalEdge * 0.70710678f;
    Json crystal = {{"name", "Crystal"},
                    {"position", {0, Number(crystalAt), 0}},
                    {"scale", {Number(crystalEdge), Number(crystalEdge), Number(crystalEdge)}},
                    {"components", Mesh("box", PieceMaterial(colour))}};
    return {{"object",
             {{"name", name},
              {"components", components},
              {"children", Json::array({{{"name", "Launch"}, {"position", Json::array({0, 0, kHalf})}},
                                        Sparks("Sparks", colour, true, false),
                                        crystal,
                                        Mark(colour, crystalAt + crystalReach + kLift, false)})}}}};
}

Json TargetTemplate(const Colour& colour) {
    Json components = Joined(Json::array({Body()}), Mesh(kPieceCylinderMesh, PieceMaterial(colour)));
    components.push_back(Component("Target", {{"colour", colour.word}}));
    components.push_back(Component("LevelEntrance"));
    return {{"object",
             {{"name", TargetObjectName(colour)},
              {"tag", tag::Target},
              {"components", components},
              {"children", Json::array({FlatSprite("Indicator", "ring", Numbers(kFlatUp * (kTop + 2 * kLift)),
                                                   kPieceMeshEdge, Numbers(colour::Grey)),
                                        Mark(colour, kTop + kLift, false, 0.6f)})}}}};
}

Json PlinthTemplate() {
    return {{"object",
             {{"name", "Plinth"},
              {"scale", {0.96, 1, 0.96}},
              {"components",
               Joined(Mesh("tile", "materials/plinth"), Json::array({Component("LevelEntrance")}))}}}};
}

Json RimTemplate() {
    return {{"object",
             {{"name", "Edge"},
              {"components", Json::array({Component("BoxCollider")})},
              {"children", Json::array({{{"name", "Rim"}, {"components", Mesh("box", "materials/rim")}}})}}}};
}

Json FloorTemplate(bool required) {
    const std::string name = required ? "FloorRequired" : "Floor";
    Json components =
        Joined(Landing(), Mesh("tile", required ? "materials/floor_required" : "materials/floor"));
    components.push_back(FloorDetector());
    components.push_back(Component("LevelEntrance"));
    Json children = Json::array();
    if (required) {
        components.push_back(Component("RequiredCell", {{"particles", Ref(name + "/Particles")},
                                                        {"hologram", Ref(name + "/Holo")},
                                                        {"coveredSign", Ref(name + "/Covered")}}));
        // A dashed square on the floor, a look no target has (its ring is round), with a square
        // hologram over it; both go when a piece covers the cell, and the covered cell glows.
        children.push_back(
            FlatSprite("Outline", "dashedSquare", {0, 0.02, 0}, 0.9f, Numbers(colour::Grey), nullptr, true));
        children.push_back(Particles("Particles", {0.6, 0.5, 1, 0.8}));
        children.push_back({{"name", "Holo"},
                            {"position", {0, 0.3, 0}},
                            {"scale", {0.5, 0.02, 0.5}},
                            {"components", Mesh("box", "materials/floor_required")}});
        // Covered, the cell glows round the piece's foot: a square nearly as wide as the tile (the
        // square mark's extent is its diagonal).
        constexpr float coveredSide = 0.96f, markSide = kMarkMeshSize * 0.70710678f;
        Json covered = Decal("Covered", {0, kLift, 0}, kFlatUp, kFlatNorth, coveredSide / markSide,
                             "mark:square", "materials/floor_covered");
        covered["active"] = false;
        children.push_back(covered);
    }
    return {{"object",
             {{"name", name}, {"tag", tag::FloorCell}, {"components", components}, {"children", children}}}};
}

Json ColourButtonTemplate(const Colour& colour) {
    const std::string name = ColourButtonObjectName(colour);
    Json replacements = Json::array();
    for (const PieceKind& kind : kPieceKinds)
        replacements.push_back(TemplateRef(TemplateName(kind, colour)));
    // The mark floats over the button, low enough to be inside a piece dropped on it, and high
    // enough to show over a piece standing in front of the button.
    constexpr float kLiveHeight = 0.3f;
    Json live = Mark(colour, kLiveHeight, false, 1.1f);
    live["name"] = "Live";
    Json components = Joined(Landing(), Mesh("tile", PieceMaterial(colour)));
    components.push_back(FloorDetector());
    components.push_back(Component(
        "ColourButton",
        {{"liveMarker", Ref(name + "/Live")}, {"colour", colour.word}, {"replacements", replacements}}));
    return {{"object",
             {{"name", name},
              {"tag", colour.buttonTag},
              {"components", components},
              {"children", Json::array({live, Particles("Particles", Rgba(colour))})}}}};
}

Json RotateButtonTemplate(bool back) {
    const std::string name = RotateButtonObjectName(back);
    Json live = {{"name", "Live"},
                 {"position", {0, 0.04, 0}},
                 {"scale", {0.35, 1, 0.35}},
                 {"components", Mesh("mark:circle", "materials/rotate")}};
    const glm::vec4 particles = back ? RotateButton::kBackParticles : RotateButton::kForwardParticles;
    Json components = Joined(Landing(), Mesh("tile", "materials/rotate"));
    components.push_back(FloorDetector());
    components.push_back(
        Component("RotateButton",
                  {{"liveMarker", Ref(name + "/Live")},
                   {"turnAxis", Numbers(back ? RotateButton::kBackAxis : RotateButton::kForwardAxis)}}));
    components.push_back(Component("LevelEntrance"));
    return {{"object",
             {{"name", name},
              {"tag", back ? tag::RotateBack : tag::RotateForward},
              {"components", components},
              {"children", Json::array({FlatSprite("Arrow", "turnArrow", {0, 0.03, 0}, 0.92f,
                                                   {0.95, 0.95, 1, 1}, RotateButton::ArrowMirrored(back)),
                                        Particles("Particles", Numbers(particles)), live})}}}};
}

// [SECTION] The files

using Files = std::map<std::string, Json>; // by path below the content folder

void AddMaterials(Files& files) {
    files["materials/beam.json"] = {{"texture", "flow"}};
    files["materials/plinth.json"] = {
        {"colors", {{"_Color", {0.16, 0.17, 0.22, 1}}, {"_EdgeEmission", {0.05, 0.06, 0.09}}}}};
    files["materials/rim.json"] = {
        {"colors", {{"_Color", {0.1, 0.11, 0.16, 1}}, {"_EdgeEmission", {0.35, 0.45, 0.8}}}}};
    files["materials/floor.json"] = {
        {"colors", {{"_Color", {0.2, 0.22, 0.3, 1}}, {"_EdgeEmission", {0.12, 0.16, 0.3}}}}};
    files["materials/floor_required.json"] = {
        {"colors", {{"_Color", {0.25, 0.22, 0.32, 1}}, {"_EdgeEmission", {0.45, 0.35, 0.7}}}}};
    files["materials/floor_covered.json"] = {
        {"colors",
         {{"_Color", {0.85, 0.8, 1, 1}}, {"_EmissionColor", {0.75, 0.65, 1}}, {"_EdgeEmission", {1, 1, 1}}}}};
    files["materials/portal_entry.json"] = {
        {"colors", {{"_Color", {0.01, 0.01, 0.02, 1}}, {"_EdgeEmission", {0.25, 0.25, 0.3}}}}};
    files["materials/portal_exit.json"] = {
        {"colors",
         {{"_Color", {1, 1, 1, 1}}, {"_EmissionColor", {0.9, 0.9, 0.9}}, {"_EdgeEmission", {1, 1, 1}}}}};
    files["materials/rotate.json"] = {
        {"colors", {{"_Color", {0.22, 0.24, 0.3, 1}}, {"_EdgeEmission", {0.3, 0.33, 0.42}}}}};
    for (const Colour& colour : kColours) {
        const std::string word(colour.word);
        files["materials/piece_" + word + ".json"] = {{"colors",
                                                       {{"_Color", Dim(colour, 0.28)},
                                                        {"_EdgeEmission", Scaled(colour, 1.4)},
                                                        {"_DissolveColor", Rgb(colour)}}},
                                                      {"floats", {{"_DisintegrateAmount", 0}}}};
        Json emission = Dim(colour, 0.9);
        emission.erase(emission.size() - 1);
        files["materials/beam_" + word + ".json"] = {{"texture", colour.beamTexture}};
        files["materials/mark_" + word + ".json"] = {
            {"colors",
             {{"_Color", Rgba(colour)}, {"_EmissionColor", emission}, {"_EdgeEmission", Rgb(colour)}}}};
    }
}

Files Generate() {
    Files files;
    AddMaterials(files);
    auto put = [&](const std::string& name, Json content) { files[TemplateFile(name)] = std::move(content); };
    put(std::string(kPlinthTemplate), PlinthTemplate());
    put(std::string(kRimTemplate), RimTemplate());
    put(std::string(kFloorTemplate), FloorTemplate(false));
    put(std::string(kRequiredFloorTemplate), FloorTemplate(true));
    for (bool back : {false, true})
        put(RotateButtonTemplateName(back), RotateButtonTemplate(back));
    for (const Colour& colour : kColours) {
        put(ColourButtonTemplateName(colour), ColourButtonTemplate(colour));
        for (const PieceKind& kind : kPieceKinds)
            put(TemplateName(kind, colour), kind.family == Family::Relay ? RelayBlockTemplate(kind, colour)
                                                                         : PortalTemplate(kind, colour));
        put(EmitterTemplateName(colour), EmitterTemplate(colour));
        put(TargetTemplateName(colour), TargetTemplate(colour));
    }
    return files;
}

} // namespace

void AddPieceTemplates(engine::MadeContent& made) {
    for (const auto& [path, json] : Generate())
        made.Add(path, json.dump());
}

} // namespace game
