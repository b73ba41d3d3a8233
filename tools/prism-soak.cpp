// Plays every level of the build list with random presses, drags and releases, headless, and
// checks the board each time it comes to rest: every movable piece stands on one landing place
// at rest height, one piece a place, the places' empty flags say so, no marker is shown and no
// piece is left untagged. With --hash it prints, per level, a hash of the state after every frame
// (piece poses and tags, lit flags and the store), which must be the same in every build.
//
//   prism-soak [--frames N] [--seed N] [--hash] [--level N]
//
// Exits 1 naming every fault found.
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/audio/SilentAudioDevice.h"
#include "engine/content/ContentRoot.h"
#include "engine/core/ByteHash.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/run/Run.h"
#include "engine/scene/RunContext.h"
#include "engine/scene/SceneLibrary.h"
#include "game/Install.h"
#include "game/beam/BeamRelay.h"
#include "game/beam/Portal.h"
#include "game/beam/RelayBlock.h"
#include "game/beam/Target.h"
#include "game/interaction/FloorDetector.h"
#include "game/level/LevelScene.h"
#include "game/rules/LevelFile.h"
#include "game/world/MachinePlay.h"
#include "game/world/NumberedScenes.h"
#include "game/world/PieceCatalogue.h"
#include "game/world/StoreKeys.h"
#include "game/world/Tags.h"
#include "tools/ToolUsage.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kRestFrames = 200; // longer than a colour swap (about 2.4 s) and any drop
constexpr float kNear = 1e-3f;

// A generator of our own, so that every compiler and library draws the same numbers.
class SplitMix {
public:
    explicit SplitMix(std::uint64_t seed) : state_(seed) {}
    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }

private:
    std::uint64_t state_;
};

class StateHash : public engine::ByteHash {
public:
    using ByteHash::Add;
    void Add(float number) { Add(&number, sizeof number); }
    void Add(glm::vec3 v) {
        Add(v.x);
        Add(v.y);
        Add(v.z);
    }
};

// Every scene load asked for reloads the level under soak, so that its frames stay on it.
class SameLevel : public game::NumberedScenes {
public:
    SameLevel(engine::SceneLibrary& library, int level) : library_(library), level_(level) {}
    int Count() const override { return library_.NumberedSceneCount(); }
    void Load(int) const override { library_.LoadByIndex(level_); }

private:
    engine::SceneLibrary& library_;
    int level_;
};

struct Figures {
    long frames = 0;
    long drags = 0;
    long checks = 0;
    long piecesChecked = 0;
    std::vector<std::string> faults;
};

// The movable pieces on the board: relay blocks, portal main ends and second ends.
std::vector<engine::SceneObject*> Pieces(engine::World& world) {
    std::vector<engine::SceneObject*> pieces;
    world.ForEachObject([&](engine::SceneObject& object) {
        if (!object.ActiveInHierarchy()) return;
        if (object.GetComponent<game::RelayBlock>()) pieces.push_back(&object);
        if (auto* portal = object.GetComponent<game::Portal>()) {
            pieces.push_back(&object);
            if (portal->secondEnd) pieces.push_back(portal->secondEnd.Get());
        }
    });
    return pieces;
}

void CheckAtRest(engine::World& world, long frame, Figures& figures) {
    ++figures.checks;
    auto fault = [&](const std::string& what) {
        if (figures.faults.size() < 20)
            figures.faults.push_back("frame " + std::to_string(frame) + ": " + what);
    };
    std::vector<std::pair<engine::SceneObject*, game::FloorDetector*>> places;
    world.ForEachObject([&](engine::SceneObject& object) {
        if (auto* detector = object.GetComponent<game::FloorDetector>();
            detector && object.ActiveInHierarchy())
            places.emplace_back(&object, detector);
    });
    std::map<engine::SceneObject*, std::string> standing; // place -> piece
    for (engine::SceneObject* piece : Pieces(world)) {
        ++figures.piecesChecked;
        const glm::vec3 at = piece->Position();
        if (piece->CompareTag(game::tag::Untagged)) fault(piece->GetName() + " is left untagged");
        if (std::abs(at.y - game::kPieceHeight) > kNear)
            fault(piece->GetName() + " stands at height " + std::to_string(at.y));
        engine::SceneObject* place = nullptr;
        for (const auto& [object, detector] : places) {
            const glm::vec3 centre = object->Position();
            if (std::abs(centre.x - at.x) < kNear && std::abs(centre.z - at.z) < kNear) place = object;
        }
        if (!place) {
            fault(piece->GetName() + " stands on no landing place");
            continue;
        }
        if (auto [other, fresh] = standing.emplace(place, piece->GetName()); !fresh)
            fault(piece->GetName() + " shares " + place->GetName() + " with " + other->second);
    }
    for (const auto& [object, detector] : places)
        if (detector->isEmpty != !standing.contains(object))
            fault(object->GetName() + (detector->isEmpty ? " says it is empty under a piece"
                                                         : " says it holds a piece, but none stands there"));
    for (const char* marker : {"Ghost", "Ghost_start"})
        if (world.Find(marker)) fault(std::string("the marker ") + marker + " is shown");
}

// The state that play decides: the movable pieces' poses and tags, the lit flags of the pieces
// that take beams, and the store; looks and panels are left out, so that a new look keeps it.
void HashFrame(engine::World& world, StateHash& hash) {
    for (engine::SceneObject* piece : Pieces(world)) {
        hash.Add(piece->GetName());
        hash.Add(piece->Tag());
        hash.Add(piece->Position());
        const glm::quat turn = piece->Rotation();
        hash.Add(glm::vec3(turn.x, turn.y, turn.z));
        hash.Add(turn.w);
    }
    world.ForEachObject([&](engine::SceneObject& object) {
        if (!object.ActiveInHierarchy()) return;
        const auto* relay = object.GetComponent<game::BeamRelay>();
        const auto* target = object.GetComponent<game::Target>();
        if (!relay && !target) return;
        const char lit = relay ? relay->lit : target->lit;
        hash.Add(object.GetName());
        hash.Add(&lit, 1);
    });
    for (const auto& [key, value] : world.Store().Entries()) {
        hash.Add(key);
        std::visit(
            [&](const auto& held) {
                if constexpr (std::is_same_v<std::decay_t<decltype(held)>, std::string>)
                    hash.Add(held);
                else
                    hash.Add(&held, sizeof held);
            },
            value);
    }
}

// One level: the given frames of random play after its entrance.
Figures Soak(const engine::RunContext& context, const std::filesystem::path& content, int buildIndex,
             const game::LevelDescription& level, long frames, std::uint64_t seed, StateHash& hash) {
    Figures figures;
    engine::Run run;
    engine::World& world = run.world;
    engine::ScriptedPointer& pointer = run.pointer;
    engine::SceneLibrary& library = run.OpenContent(context, content);
    SameLevel scenes{library, buildIndex};
    world.SetService<game::NumberedScenes>(&scenes);
    // Random presses are for the board, not for the cards that explain it to a player.
    struct : game::MachinePlay {
        bool Playing() const override { return true; }
    } soaking;
    world.SetService<game::MachinePlay>(&soaking);
    world.GetRandom().Seed(seed);
    SplitMix random(seed * 1000003u + static_cast<std::uint64_t>(buildIndex));
    if (!library.LoadBuildList().empty() || !library.LoadByIndex(buildIndex).empty()) {
        figures.faults.push_back("the level does not load");
        return figures;
    }
    auto cell = [&]() {
        return game::CellCentre(level, {random.Below(level.columns), random.Below(level.rows)}) +
               glm::vec3(0.0f, game::kPieceHeight, 0.0f);
    };
    bool restPending = false;
    for (long frame = 0; frame < frames; ++frame) {
        const bool ready =
            world.Store().GetString(game::key::Ready) == game::stored::Yes && !world.SceneRequested();
        const engine::Camera* camera = engine::Camera::Main(world);
        if (ready && camera && pointer.Done()) {
            if (restPending) CheckAtRest(world, frame, figures);
            // A press, a drag over a few cells, a release; then either a short pause or a rest.
            // Mostly on a piece, so that most presses pick one up.
            const std::vector<engine::SceneObject*> pieces = Pieces(world);
            pointer.PressOver(
                *camera, run.screen,
                !pieces.empty() && random.Below(3) != 0
                    ? pieces[static_cast<std::size_t>(random.Below(static_cast<int>(pieces.size())))]
                          ->Position()
                    : cell());
            for (int step = random.Below(20); step > 0; --step)
                pointer.MoveOver(*camera, run.screen, cell());
            pointer.ReleaseOver(*camera, run.screen, cell());
            restPending = random.Below(3) == 0;
            pointer.Idle(restPending ? kRestFrames : random.Below(30));
            ++figures.drags;
        }
        world.Step(kFrame);
        HashFrame(world, hash);
        ++figures.frames;
    }
    return figures;
}

template <class Number> bool ParseNumber(const char* text, Number& value) {
    std::string_view view(text);
    auto [end, error] = std::from_chars(view.data(), view.data() + view.size(), value);
    return error == std::errc() && end == view.data() + view.size();
}

} // namespace

constexpr std::string_view kUsage = "usage: prism-soak [--frames N] [--seed N] [--hash] [--level N]\n";

int main(int argc, char** argv) {
    engine::Log::SetApplicationName("prism-soak");
    long frames = 10000;
    std::uint64_t seed = 1;
    bool printHash = false;
    int only = -1;
    if (auto end = tools::AnswerUsage(argc, argv, kUsage, true)) return *end;
    for (int i = 1; i < argc; ++i) {
        const std::string_view flag = argv[i];
        const bool valued = flag == "--frames" || flag == "--seed" || flag == "--level";
        if (valued && i + 1 < argc &&
            (flag == "--frames" ? ParseNumber(argv[++i], frames)
             : flag == "--seed" ? ParseNumber(argv[++i], seed)
                                : ParseNumber(argv[++i], only)))
            continue;
        if (flag == "--hash") {
            printHash = true;
            continue;
        }
        return *tools::AnswerUsage(argc, argv, kUsage, false);
    }
    const std::filesystem::path content = PRISM_SOURCE_DIR "/content";
    engine::RunContext context;
    context.Sounds().Load(content / "sounds", engine::SilentAudioDevice().Format());
    game::Install(context);
    engine::World listWorld;
    engine::SceneLibrary list{listWorld, context, content};
    if (!list.LoadBuildList().empty()) {
        engine::Log::Write("the build list of ", content, " does not load");
        return 1;
    }
    int status = 0;
    for (int index = 1; index < list.NumberedSceneCount(); ++index) {
        const engine::BuildEntry* entry = list.List()->At(index);
        if (!entry || !entry->file.ends_with(".level") || (only >= 0 && index != only)) continue;
        std::string text, error;
        std::vector<std::string> errors;
        std::optional<game::LevelDescription> level;
        if (engine::ContentRoot::ReadText(content / entry->file, text, error))
            level = game::ParseLevel(text, entry->file, errors);
        if (!level) {
            engine::Log::Write(entry->file, ": cannot be read");
            status = 1;
            continue;
        }
        StateHash hash;
        Figures figures = Soak(context, content, index, *level, frames, seed, hash);
        std::printf(
            "level %d (%s): %ld frames, %ld drags, %ld checks at rest of %ld pieces in all, %zu faults",
            index, entry->file.c_str(), figures.frames, figures.drags, figures.checks, figures.piecesChecked,
            figures.faults.size());
        if (printHash) std::printf(", state hash %016llx", static_cast<unsigned long long>(hash.Value()));
        std::printf("\n");
        for (const std::string& fault : figures.faults)
            engine::Log::Write(entry->file, ": ", fault);
        if (!figures.faults.empty()) status = 1;
    }
    return status;
}
