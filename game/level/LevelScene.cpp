#include "game/level/LevelScene.h"

#include <map>
#include <memory>
#include <set>

#include "engine/content/ContentRoot.h"
#include "engine/core/EulerAngles.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/beam/Portal.h"
#include "game/control/LevelIntro.h"
#include "game/interaction/MoveHistory.h"
#include "game/interaction/PieceMover.h"
#include "game/level/LevelSpawner.h"
#include "game/menu/MechanicCards.h"
#include "game/presentation/BoardFraming.h"
#include "game/presentation/HintMarker.h"
#include "game/rules/BoardModel.h"
#include "game/world/ObjectPool.h"
#include "game/world/PieceCatalogue.h"
#include "game/world/Tags.h"

namespace game {
namespace {

// The point every camera viewpoint of a level looks at.
constexpr glm::vec3 kBoardCentre{-0.4f, 0.0f, 36.3f};
constexpr float kCellSize = 1.0f;
constexpr float kEdgeGap = 0.3f; // between the outer cells and the unseen walls
constexpr int kSpareSwaps = 2;   // instances beyond the placed ones, for colour swaps in flight
constexpr std::string_view kHintMarkerFile = "templates/HintMarker.json";
constexpr float kHintPathHeight = 1.35f; // above every piece, so the path is seen from all sides
constexpr float kHintFloorLift = 0.02f;
constexpr float kCardRingHeight = 1.3f;      // above the pieces, as the hint markers' rings
constexpr float kCardRingFloorHeight = 0.1f; // just above a button or a marked cell
constexpr float kCardRingSize = 1.2f;

// The template a piece of the level is made from.
std::string PieceTemplate(const LevelPiece& piece) {
    switch (piece.kind) {
    case LevelPiece::Kind::Emitter:
        return EmitterTemplateName(*piece.colour);
    case LevelPiece::Kind::Target:
        return TargetTemplateName(*piece.colour);
    case LevelPiece::Kind::RotateButton:
        return RotateButtonTemplateName(piece.turnsBack);
    case LevelPiece::Kind::ColourButton:
        return ColourButtonTemplateName(*piece.colour);
    case LevelPiece::Kind::Relay:
    case LevelPiece::Kind::Portal:
        break;
    }
    return TemplateName(*piece.variant, *piece.colour);
}

// Relay blocks, portals and colour-change buttons are placed by the spawner, from the pool.
bool Spawned(const LevelPiece& piece) {
    return piece.kind == LevelPiece::Kind::Relay || piece.kind == LevelPiece::Kind::Portal ||
           piece.kind == LevelPiece::Kind::ColourButton;
}

LevelSpawner::Row& SpawnerRow(LevelSpawner& spawner, const LevelPiece& piece) {
    return piece.kind == LevelPiece::Kind::ColourButton ? spawner.ButtonRow(*piece.colour)
                                                        : spawner.RowOf(*piece.variant, *piece.colour);
}

std::string CellTemplateFile(CellKind kind) {
    switch (kind) {
    case CellKind::Floor:
        return TemplateFile(kFloorTemplate);
    case CellKind::Required:
        return TemplateFile(kRequiredFloorTemplate);
    case CellKind::Plinth:
        return TemplateFile(kPlinthTemplate);
    case CellKind::None:
        break;
    }
    return "";
}

LevelPiece SpawnedPiece(const Colour& colour, const PieceKind* variant) {
    LevelPiece piece;
    piece.kind = !variant                           ? LevelPiece::Kind::ColourButton
                 : variant->family == Family::Relay ? LevelPiece::Kind::Relay
                                                    : LevelPiece::Kind::Portal;
    piece.colour = &colour;
    piece.variant = variant;
    return piece;
}

struct Expansion {
    LevelDescription level;
    engine::PreparedContent base;
    std::map<std::string, engine::SceneObject*> templates; // by file
    // Every template the spawner has a row for, with the piece it makes: a colour swap or a tap
    // can turn a placed piece into any colour of its own kind.
    struct SpawnerTemplate {
        LevelPiece piece;
        engine::SceneObject* prototype;
    };
    std::map<std::string, SpawnerTemplate> spawnerTemplates; // by template name
};

template <class T> T* FindComponent(engine::World& world) {
    T* found = nullptr;
    world.ForEachObject([&](engine::SceneObject& object) {
        if (!found) found = object.GetComponent<T>();
    });
    return found;
}

// The piece a step picks up: where each movable piece stands once the steps before it are done.
struct Standing {
    CellPosition at;
    const LevelPiece* piece;
    bool secondEnd;
};

std::optional<Standing> PieceBefore(const LevelDescription& level, const SolutionStep& step) {
    std::vector<Standing> standing;
    for (const LevelPiece& piece : level.pieces) {
        if (piece.kind == LevelPiece::Kind::Relay || piece.kind == LevelPiece::Kind::Portal)
            standing.push_back({piece.at, &piece, false});
        if (piece.kind == LevelPiece::Kind::Portal) standing.push_back({piece.exit, &piece, true});
    }
    auto at = [&](CellPosition cell) -> Standing* {
        for (Standing& s : standing)
            if (s.at == cell) return &s;
        return nullptr;
    };
    for (const SolutionStep& done : level.solution) {
        if (done == step) break;
        if (Standing* moved = done.kind == SolutionStep::Kind::Drag ? at(done.from) : nullptr)
            moved->at = done.to;
    }
    if (Standing* found = at(step.from)) return *found;
    return std::nullopt;
}

// The quarter turns, clockwise seen from above, that take a piece's unturned holes to `ways`.
std::optional<int> QuarterTurns(const Faces& unturned, Ways ways) {
    for (int quarter = 0; quarter < 4; ++quarter)
        if (BoardModel::TurnedFaces(unturned, 90 * quarter) == ways) return quarter;
    return std::nullopt;
}

// The colour's mark on the ghost, in the mark's own colours.
void PaintGhostMark(engine::SceneObject& mark, const Colour& colour) {
    if (auto* filter = mark.GetComponent<engine::MeshFilter>()) filter->mesh = MarkMeshName(colour);
    if (auto* renderer = mark.GetComponent<engine::MeshRenderer>()) {
        engine::Material& look = renderer->GetMaterial();
        look.SetColor("_Color", colour.rgba);
        look.SetColor("_EmissionColor", glm::vec4(glm::vec3(colour.rgba) * 0.9f, 1.0f));
        look.SetColor("_EdgeEmission", colour.rgba);
    }
}

// Shows a drag: a ghost of the piece on the cell it goes to, facing and coloured as the piece
// will be once it is set down there (turned or recoloured by a button), and when that is done.
void ShowDrag(engine::SceneObject& stand, HintMarker* shows, const Expansion& expansion,
              const SolutionStep& step, const BoardModel& after) {
    const LevelDescription& level = expansion.level;
    const std::optional<Standing> held = PieceBefore(level, step);
    if (!held || !held->piece->variant || stand.ChildCount() == 0) return;
    const engine::SceneObject& piece = *expansion.templates.at(TemplateFile(PieceTemplate(*held->piece)));
    const engine::SceneObject& shape = held->secondEnd && piece.ChildCount() > 0 ? piece.Child(0) : piece;
    engine::SceneObject& ghost = stand.Child(0);
    if (const auto* mesh = shape.GetComponent<engine::MeshFilter>())
        if (auto* ghostMesh = ghost.GetComponent<engine::MeshFilter>()) ghostMesh->mesh = mesh->mesh;
    const std::optional<BoardModel::Standing> placed = after.PieceOn(step.to);
    const bool mainEnd = held->piece->kind == LevelPiece::Kind::Portal && !held->secondEnd;
    const Faces entry{{kPortalEntry}, 1};
    const std::optional<int> quarters =
        placed ? QuarterTurns(mainEnd ? entry : held->piece->variant->faces, placed->ways) : std::nullopt;
    const float turn = quarters ? 90.0f * static_cast<float>(*quarters)
                                : (mainEnd ? 0.0f : static_cast<float>(held->piece->turn));
    ghost.SetLocalRotation(engine::QuatFromEuler({0.0f, turn, 0.0f}) * shape.LocalRotation());
    const Colour* colour = placed ? &kColours[placed->colour] : held->piece->colour;
    if (engine::SceneObject* mark = stand.FindChild("GhostMark"); mark && colour)
        PaintGhostMark(*mark, *colour);
    if (!shows) return;
    const PieceKind& kind = *held->piece->variant;
    shows->doneName = std::string(NamePrefix(kind.family)) + std::string(kind.code) + "_";
    shows->doneTag = std::string(kind.family == Family::Relay ? tag::RelayBlock
                                 : held->secondEnd            ? tag::PortalSecondEnd
                                                              : tag::PortalMainEnd);
    for (const LevelPiece& other : level.pieces)
        if (other.variant == &kind)
            shows->takenAtStart = shows->takenAtStart || (held->secondEnd ? other.exit : other.at) == step.to;
}

// One marker for each run of alike hint lines, in file order, so that the last line's marker
// comes last. A drag shows a ghost of the piece and a path from where it stands; a tap shows a
// ring on the button, and how many times in a row it is tapped.
void PlaceHintMarkers(engine::World& world, const Expansion& expansion, engine::SceneObject& board) {
    const LevelDescription& level = expansion.level;
    const engine::SceneObject* prototype = expansion.templates.at(std::string(kHintMarkerFile));
    for (const HintStep& hint : HintSteps(level)) {
        const SolutionStep& step = hint.step;
        // The board once the hint's steps are done.
        BoardModel after(level);
        if (hint.solutionIndex)
            for (std::size_t i = 0; i <= *hint.solutionIndex; ++i)
                after.Apply(level.solution[i]);
        engine::SceneObject& marker = world.Instantiate(*prototype, &board);
        const glm::vec3 to = CellCentre(level, step.to);
        marker.SetPosition(to + glm::vec3(0.0f, kHintFloorLift, 0.0f));
        auto* shows = marker.GetComponent<HintMarker>();
        if (shows) shows->place = to;
        const bool drag = step.kind == SolutionStep::Kind::Drag;
        if (!drag && shows)
            if (const BoardModel::Button* button = after.ButtonOn(step.to))
                shows->doneTag =
                    std::string(button->rotate ? (button->back ? tag::RotateBack : tag::RotateForward)
                                               : kColours[button->colour].buttonTag);
        for (std::size_t i = 0; i < marker.ChildCount(); ++i) {
            engine::SceneObject& part = marker.Child(i);
            if (part.GetName() == "Ring") part.SetActive(!drag);
            if (part.GetName() == HintMarker::kCountName) {
                constexpr int kMostCounted = 9;
                part.SetActive(!drag && hint.count > 1);
                if (auto* filter = part.GetComponent<engine::MeshFilter>())
                    filter->mesh = CountMeshName(std::min(hint.count, kMostCounted));
            }
            if (part.GetName() == "GhostStand") {
                part.SetActive(drag);
                if (drag) ShowDrag(part, shows, expansion, step, after);
            }
            if (auto* path = part.GetComponent<engine::LineRenderer>()) {
                part.SetActive(drag);
                const glm::vec3 lift(0.0f, kHintPathHeight, 0.0f);
                path->SetPosition(0, CellCentre(level, step.from) + lift);
                path->SetPosition(1, to + lift);
            }
        }
    }
}

// The cells of the pieces a mechanic's card is about.
std::vector<CellPosition> CellsConcerned(const LevelDescription& level, std::string_view mechanic) {
    std::vector<CellPosition> cells;
    for (const LevelPiece& piece : level.pieces) {
        using Kind = LevelPiece::Kind;
        const bool portal = piece.kind == Kind::Portal;
        const bool splits = piece.variant && piece.variant->code != "1" && piece.variant->code != "2";
        if ((mechanic == "relay" && piece.kind == Kind::Relay) ||
            (mechanic == "split" && piece.kind == Kind::Relay && splits) ||
            ((mechanic == "portal") && portal) ||
            ((mechanic == "turn" || mechanic == "flip") && piece.kind == Kind::RotateButton) ||
            ((mechanic == "recolour" || mechanic == "cycle") && piece.kind == Kind::ColourButton) ||
            (mechanic == "twin" && piece.kind == Kind::Emitter))
            cells.push_back(piece.at);
        if (portal && (mechanic == "portal" || (mechanic == "split" && piece.variant->code != "1")))
            cells.push_back(piece.exit);
    }
    if (mechanic == "cover")
        for (int row = 0; row < level.rows; ++row)
            for (int column = 0; column < level.columns; ++column)
                if (level.CellAt({column, row}) == CellKind::Required) cells.push_back({column, row});
    return cells;
}

// The level's titles, and for each mechanic it teaches a ring over every piece concerned, named
// after the mechanic, that its card shows.
void PrepareIntro(engine::World& world, const Expansion& expansion, engine::SceneObject& board) {
    const LevelDescription& level = expansion.level;
    if (LevelIntro* intro = FindComponent<LevelIntro>(world)) intro->titles = level.titles;
    MechanicCards* cards = FindComponent<MechanicCards>(world);
    const engine::SceneObject* ring = expansion.templates.at(std::string(kHintMarkerFile))->FindChild("Ring");
    if (!cards || !ring) return;
    cards->teaches = level.teaches;
    for (const std::string& mechanic : level.teaches)
        for (CellPosition cell : CellsConcerned(level, mechanic)) {
            engine::SceneObject& made = world.Instantiate(*ring, &board);
            made.SetName(mechanic);
            // Buttons and marked cells lie flat: a ring high above one would seem to ring a
            // cell beyond it.
            const bool flat = mechanic == "turn" || mechanic == "flip" || mechanic == "recolour" ||
                              mechanic == "cycle" || mechanic == "cover";
            made.SetPosition(CellCentre(level, cell) +
                             glm::vec3(0.0f, flat ? kCardRingFloorHeight : kCardRingHeight, 0.0f));
            made.SetLocalScale(glm::vec3(kCardRingSize));
            cards->rings.emplace_back(made);
        }
}

void Expand(engine::World& world, const Expansion& expansion) {
    const LevelDescription& level = expansion.level;
    expansion.base.build(world);
    engine::SceneObject& board = world.CreateObject("Board");
    engine::SceneObject* targets = world.Find("EndComp");
    engine::SceneObject* required = world.Find("MustButtons");
    LevelSpawner* spawner = FindComponent<LevelSpawner>(world);
    auto* pool = world.Find("Pool") ? world.Find("Pool")->GetComponent<ObjectPool>() : nullptr;

    for (int row = 0; row < level.rows; ++row)
        for (int column = 0; column < level.columns; ++column) {
            CellKind kind = level.CellAt({column, row});
            if (kind == CellKind::None) continue;
            engine::SceneObject* parent = kind == CellKind::Required && required ? required : &board;
            engine::SceneObject& cell =
                world.Instantiate(*expansion.templates.at(CellTemplateFile(kind)), parent);
            cell.SetPosition(CellCentre(level, {column, row}));
        }

    // Low walls just beyond the board, unseen, so that a beam running off the board still ends
    // somewhere the player can see, with sparks at the edge.
    glm::vec3 centre =
        CellCentre(level, {0, 0}) +
        (CellCentre(level, {level.columns - 1, level.rows - 1}) - CellCentre(level, {0, 0})) * 0.5f;
    glm::vec2 half(level.rows * kCellSize * 0.5f + kEdgeGap,
                   level.columns * kCellSize * 0.5f + kEdgeGap); // x, z
    const std::pair<glm::vec3, glm::vec3> walls[] = {{{half.x, 0, 0}, {0.2f, 0.8f, 2 * half.y}},
                                                     {{-half.x, 0, 0}, {0.2f, 0.8f, 2 * half.y}},
                                                     {{0, 0, half.y}, {2 * half.x, 0.8f, 0.2f}},
                                                     {{0, 0, -half.y}, {2 * half.x, 0.8f, 0.2f}}};
    const engine::SceneObject* rim = expansion.templates.at(TemplateFile(kRimTemplate));
    for (const auto& [offset, size] : walls) {
        engine::SceneObject& wall = world.Instantiate(*rim, &board);
        wall.SetPosition(centre + offset + glm::vec3(0.0f, kPieceHeight, 0.0f));
        if (auto* collider = wall.GetComponent<engine::BoxCollider>()) collider->size = size;
        if (wall.ChildCount() > 0) {
            // Drawn from below the floor's slabs up to kRimTop, and thinner than the wall.
            constexpr float bottom = -0.2f;
            const glm::vec3 drawn(size.x < size.z ? kRimThickness : size.x + kRimThickness, kRimTop - bottom,
                                  size.z < size.x ? kRimThickness : size.z + kRimThickness);
            wall.Child(0).SetLocalScale(drawn);
            wall.Child(0).SetLocalPosition({0.0f, (kRimTop + bottom) / 2 - kPieceHeight, 0.0f});
        }
    }
    if (engine::SceneObject* camera = world.FindWithTag(engine::Camera::kMainCameraTag))
        if (auto* moves = camera->GetComponent<MoveHistory>()) moves->par = level.par.value_or(0);
    if (engine::SceneObject* camera = world.FindWithTag(engine::Camera::kMainCameraTag))
        if (auto* framing = camera->GetComponent<BoardFraming>()) {
            // From below the floor's slabs to the top of the pieces' marks, out to the walls.
            const glm::vec3 reach(half.x + 0.1f, 0.0f, half.y + 0.1f);
            framing->SetBoard(centre - reach + glm::vec3(0.0f, -0.2f, 0.0f),
                              centre + reach + glm::vec3(0.0f, kPieceHeight + 0.5f, 0.0f));
        }

    std::map<std::string, int> placed; // by template name
    for (const LevelPiece& piece : level.pieces) {
        const engine::SceneObject& prototype = *expansion.templates.at(TemplateFile(PieceTemplate(piece)));
        engine::SceneObject* parent = piece.kind == LevelPiece::Kind::Target && targets ? targets : &board;
        engine::SceneObject& object = world.Instantiate(prototype, parent);
        glm::vec3 at = CellCentre(level, piece.at);
        bool onFloor =
            piece.kind != LevelPiece::Kind::ColourButton && piece.kind != LevelPiece::Kind::RotateButton;
        object.SetPosition(at + glm::vec3(0.0f, onFloor ? kPieceHeight : 0.0f, 0.0f));
        // Turns are about the vertical, on top of how the template stands.
        auto turned = [&](float degrees) {
            return engine::QuatFromEuler({0.0f, degrees, 0.0f}) * prototype.LocalRotation();
        };
        bool portal = piece.kind == LevelPiece::Kind::Portal;
        // The main end accepts the beams of its facing; it is turned so that its entry hole shows
        // where they come in.
        object.SetRotation(turned(piece.kind == LevelPiece::Kind::Emitter ? piece.facing->yaw
                                  : portal ? piece.facing->yaw - FindTravel(kPortalEntry)->yaw
                                           : float(piece.turn)));
        if (portal && object.ChildCount() > 0) {
            // The direction the main end accepts is its word; its second end stands and turns apart.
            engine::SceneObject& second = object.Child(0);
            second.SetPosition(CellCentre(level, piece.exit) + glm::vec3(0.0f, kPieceHeight, 0.0f));
            second.SetRotation(turned(float(piece.turn)));
            if (Portal* pair = object.GetComponent<Portal>())
                pair->entryDirection = std::string(piece.facing->travel);
        }
        if (!Spawned(piece)) continue;
        if (spawner) SpawnerRow(*spawner, piece).placeholders.emplace_back(object);
        ++placed[PieceTemplate(piece)];
    }

    PlaceHintMarkers(world, expansion, board);
    PrepareIntro(world, expansion, board);

    // The spawner has every template in its rows; the pool keeps rings of the ones in play and
    // of every colour they can be swapped to.
    for (const auto& [name, made] : expansion.spawnerTemplates)
        if (spawner) SpawnerRow(*spawner, made.piece).templateObject = *made.prototype;
    if (PieceMover* mover = FindComponent<PieceMover>(world))
        for (const Colour& colour : kColours)
            mover->colourCycle.emplace_back(
                *expansion.spawnerTemplates.at(ColourButtonTemplateName(colour)).prototype);
    if (!pool) return;
    // Kinds in play: the same kind and variant in any colour.
    std::set<std::pair<LevelPiece::Kind, const PieceKind*>> kinds;
    for (const auto& [name, count] : placed) {
        const LevelPiece& piece = expansion.spawnerTemplates.at(name).piece;
        kinds.emplace(piece.kind, piece.variant);
    }
    for (const auto& [name, made] : expansion.spawnerTemplates) {
        if (!kinds.count({made.piece.kind, made.piece.variant})) continue;
        ObjectCache cache;
        cache.templateObject = made.prototype;
        cache.cacheSize = (placed.count(name) ? placed.at(name) : 0) + kSpareSwaps;
        pool->caches.push_back(cache);
    }
}

engine::PreparedContent PrepareFromText(engine::ContentLoader& loader, std::string_view name,
                                        const std::string& text) {
    engine::PreparedContent prepared;
    auto expansion = std::make_shared<Expansion>();
    std::optional<LevelDescription> level = ParseLevel(text, name, prepared.errors);
    if (!level) return prepared;
    expansion->level = std::move(*level);
    expansion->base = loader.PrepareScene(kLevelBaseScene);
    if (!expansion->base.Ok()) {
        prepared.errors = expansion->base.errors;
        return prepared;
    }
    auto need = [&](const std::string& file) {
        if (expansion->templates.count(file)) return;
        engine::ContentErrors errors;
        engine::SceneObject* prototype = loader.LoadTemplate(file, errors);
        for (auto& error : errors)
            prepared.errors.push_back(std::string(name) + ": " + error);
        expansion->templates[file] = prototype;
    };
    for (int row = 0; row < expansion->level.rows; ++row)
        for (int column = 0; column < expansion->level.columns; ++column)
            if (CellKind kind = expansion->level.CellAt({column, row}); kind != CellKind::None)
                need(CellTemplateFile(kind));
    for (const LevelPiece& piece : expansion->level.pieces)
        need(TemplateFile(PieceTemplate(piece)));
    need(std::string(kHintMarkerFile));
    need(TemplateFile(kRimTemplate));
    auto spawnable = [&](const LevelPiece& piece) {
        const std::string name = PieceTemplate(piece);
        need(TemplateFile(name));
        expansion->spawnerTemplates[name] = {piece, expansion->templates[TemplateFile(name)]};
    };
    for (const Colour& colour : kColours) {
        for (const PieceKind& kind : kPieceKinds)
            spawnable(SpawnedPiece(colour, &kind));
        spawnable(SpawnedPiece(colour, nullptr));
    }
    if (!prepared.errors.empty()) return prepared;
    prepared.build = [expansion](engine::World& world) { Expand(world, *expansion); };
    return prepared;
}

} // namespace

glm::vec3 CellCentre(const LevelDescription& level, CellPosition cell) {
    // Columns run east (+z), rows run north (-x).
    float east = (static_cast<float>(cell.column) - static_cast<float>(level.columns - 1) * 0.5f) * kCellSize;
    float north = (static_cast<float>(cell.row) - static_cast<float>(level.rows - 1) * 0.5f) * kCellSize;
    return kBoardCentre + glm::vec3(-north, 0.0f, east);
}

engine::PreparedContent PrepareLevel(engine::ContentLoader& loader, std::string_view path) {
    // A level author's file outside the content folder, as --level and --check name it.
    if (std::filesystem::path(path).is_absolute())
        return PrepareLevelFile(loader, std::filesystem::path(path));
    std::string error;
    std::optional<std::filesystem::path> file = loader.Root().Resolve(path, error);
    if (!file) return {{std::string(path) + ": " + error}, nullptr};
    std::string text;
    if (!engine::ContentRoot::ReadText(*file, text, error))
        return {{std::string(path) + ": " + error}, nullptr};
    return PrepareFromText(loader, path, text);
}

engine::PreparedContent PrepareLevelFile(engine::ContentLoader& loader, const std::filesystem::path& file) {
    std::string text, error;
    if (!engine::ContentRoot::ReadText(file, text, error)) return {{file.string() + ": " + error}, nullptr};
    return PrepareFromText(loader, file.string(), text);
}

engine::PreparedContent PrepareLevelText(engine::ContentLoader& loader, std::string_view name,
                                         const std::string& text) {
    return PrepareFromText(loader, name, text);
}

} // namespace game
