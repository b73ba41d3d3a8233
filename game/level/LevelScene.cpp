#include "game/level/LevelScene.h"

#include <map>
#include <memory>
#include <set>

#include "engine/core/EulerAngles.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/ContentRoot.h"
#include "game/world/ObjectPool.h"

namespace game {
namespace {

// The point every camera viewpoint of a level looks at.
constexpr glm::vec3 kBoardCentre{-0.4f, 0.0f, 36.3f};
constexpr float kCellSize = 1.0f;
constexpr float kEdgeGap = 0.3f; // between the outer cells and the unseen walls
constexpr int kSpareSwaps = 2;   // instances beyond the placed ones, for colour swaps in flight
constexpr std::string_view kColours[] = {"yellow", "green", "blue", "red"};

// The board as the first viewpoint shows it: east is +z, south is +x.
float Yaw(std::string_view facing) {
    if (facing == "south") return 90.0f;
    if (facing == "west") return 180.0f;
    if (facing == "north") return 270.0f;
    return 0.0f;
}

// The game's word for a beam travelling that way.
std::string TravelWord(std::string_view facing) {
    if (facing == "south") return "up";
    if (facing == "north") return "down";
    if (facing == "east") return "left";
    return "right";
}

// The spawner's name for a template: "reset_2_red", "portal_2_red_1" for kind "2a", "button_red".
std::string SpawnerTemplateName(const LevelPiece& piece) {
    switch (piece.kind) {
    case LevelPiece::Kind::Relay:
        return "reset_" + piece.variant + "_" + piece.colour;
    case LevelPiece::Kind::Portal:
        return piece.variant == "2a" ? "portal_2_" + piece.colour + "_1"
                                     : "portal_" + piece.variant + "_" + piece.colour;
    case LevelPiece::Kind::ColourButton:
        return "button_" + piece.colour;
    default:
        return "";
    }
}

// The spawner's list of the template's placeholders: "s" after the first word.
std::string SpawnerListName(const std::string& templateName) {
    std::size_t underscore = templateName.find('_');
    return templateName.substr(0, underscore) + "s" + templateName.substr(underscore);
}

std::string TemplateFile(const LevelPiece& piece) {
    switch (piece.kind) {
    case LevelPiece::Kind::Emitter:
        return "templates/emitter_" + piece.colour + ".json";
    case LevelPiece::Kind::Target:
        return "templates/target_" + piece.colour + ".json";
    case LevelPiece::Kind::RotateButton:
        return "templates/rotate_" + piece.variant + ".json";
    default:
        return "templates/" + SpawnerTemplateName(piece) + ".json";
    }
}

std::string CellTemplateFile(CellKind kind) {
    switch (kind) {
    case CellKind::Floor:
        return "templates/floor.json";
    case CellKind::Required:
        return "templates/floor_required.json";
    case CellKind::Plinth:
        return "templates/plinth.json";
    case CellKind::None:
        break;
    }
    return "";
}

// Sets a field of a component by its declared name, so that the level expansion needs nothing
// of the spawner but its type description.
engine::UntypedHandle* ListSlot(engine::Component& component, std::string_view field, bool append) {
    const engine::FieldInfo* info = component.Type().FindField(field);
    if (!info || !info->asHandle) return nullptr;
    if (!info->isList) return &info->asHandle(info->address(component));
    if (!append) return nullptr;
    std::size_t size = info->size(component);
    info->resize(component, size + 1);
    return &info->asHandle(info->element(component, size));
}

LevelPiece Piece(LevelPiece::Kind kind, std::string_view colour, std::string_view variant = "") {
    LevelPiece piece;
    piece.kind = kind;
    piece.colour = std::string(colour);
    piece.variant = std::string(variant);
    return piece;
}

struct Expansion {
    LevelDescription level;
    engine::PreparedContent base;
    std::map<std::string, engine::SceneObject*> templates; // by file
    // Every template the spawner names, with the piece it makes: a colour swap or a tap can turn
    // a placed piece into any colour of its own kind.
    struct SpawnerTemplate {
        LevelPiece piece;
        engine::SceneObject* prototype;
    };
    std::map<std::string, SpawnerTemplate> spawnerTemplates; // by the spawner's name
};

engine::Component* FindComponent(engine::World& world, std::string_view typeName) {
    engine::Component* found = nullptr;
    world.ForEachObject([&](engine::SceneObject& object) {
        for (std::size_t i = 0; !found && i < object.ComponentCount(); ++i)
            if (object.ComponentAt(i).Type().name == typeName) found = &object.ComponentAt(i);
    });
    return found;
}

void Expand(engine::World& world, const Expansion& expansion) {
    const LevelDescription& level = expansion.level;
    expansion.base.build(world);
    engine::SceneObject& board = world.CreateObject("Board");
    engine::SceneObject* targets = world.Find("EndComp");
    engine::SceneObject* required = world.Find("MustButtons");
    engine::Component* spawner = FindComponent(world, "LevelSpawner");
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
    for (const auto& [offset, size] : walls) {
        engine::SceneObject& wall = world.CreateObject("Edge", &board);
        wall.SetPosition(centre + offset + glm::vec3(0.0f, kPieceHeight, 0.0f));
        wall.AddComponent<engine::BoxCollider>().size = size;
    }

    std::map<std::string, int> placed; // by the spawner's template name
    for (const LevelPiece& piece : level.pieces) {
        const engine::SceneObject& prototype = *expansion.templates.at(TemplateFile(piece));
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
        object.SetRotation(turned(piece.kind == LevelPiece::Kind::Emitter ? Yaw(piece.facing)
                                  : portal                                ? 0.0f
                                                                          : float(piece.turn)));
        if (portal && object.ChildCount() > 0) {
            // The main end itself stays unturned: the direction it accepts is a word, not a pose.
            engine::SceneObject& second = object.Child(0);
            second.SetPosition(CellCentre(level, piece.exit) + glm::vec3(0.0f, kPieceHeight, 0.0f));
            second.SetRotation(turned(float(piece.turn)));
            for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
                engine::Component& component = object.ComponentAt(i);
                if (const engine::FieldInfo* field = component.Type().FindField("direction_input_main"))
                    *static_cast<std::string*>(field->address(component)) = TravelWord(piece.facing);
            }
        }
        std::string spawnerName = SpawnerTemplateName(piece);
        if (!spawnerName.empty() && spawner)
            if (engine::UntypedHandle* slot = ListSlot(*spawner, SpawnerListName(spawnerName), true))
                slot->Reset(object.Id());
        if (!spawnerName.empty()) ++placed[spawnerName];
    }

    // The spawner knows every template by its field; the pool keeps rings of the ones in play and
    // of every colour they can be swapped to.
    for (const auto& [name, made] : expansion.spawnerTemplates)
        if (spawner)
            if (engine::UntypedHandle* slot = ListSlot(*spawner, name, false))
                slot->Reset(made.prototype->Id());
    if (!pool) return;
    // Kinds in play: the same kind and variant in any colour.
    std::set<std::pair<LevelPiece::Kind, std::string>> kinds;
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
        need(TemplateFile(piece));
    auto spawnable = [&](const LevelPiece& piece) {
        need(TemplateFile(piece));
        expansion->spawnerTemplates[SpawnerTemplateName(piece)] = {piece,
                                                                   expansion->templates[TemplateFile(piece)]};
    };
    for (std::string_view colour : kColours) {
        for (std::string_view kind : {"2", "3", "4"})
            spawnable(Piece(LevelPiece::Kind::Relay, colour, kind));
        for (std::string_view kind : {"1", "2", "2a", "3", "4"})
            spawnable(Piece(LevelPiece::Kind::Portal, colour, kind));
        spawnable(Piece(LevelPiece::Kind::ColourButton, colour));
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

} // namespace game
