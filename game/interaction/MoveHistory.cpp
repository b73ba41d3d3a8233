#include "game/interaction/MoveHistory.h"

#include <charconv>
#include <cmath>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "game/beam/BeamReceiver.h"
#include "game/beam/Portal.h"
#include "game/beam/RelayBlock.h"
#include "game/control/LevelEvents.h"
#include "game/interaction/ColourButton.h"
#include "game/interaction/FloorDetector.h"
#include "game/interaction/PieceMover.h"
#include "game/interaction/RotateButton.h"
#include "game/menu/FixedTexts.h"
#include "game/menu/LanguageChoice.h"
#include "game/world/PieceCatalogue.h"
#include "game/world/PieceNames.h"

namespace game {

namespace {

constexpr float kSamePlace = 1e-3f;
// A drop's landing reaches the buttons in the physics step after it, and a colour button
// starts its swap a frame after that.
constexpr int kSettleFrames = 3;

bool SamePlace(glm::vec3 a, glm::vec3 b) {
    return std::abs(a.x - b.x) < kSamePlace && std::abs(a.z - b.z) < kSamePlace;
}

// The movable end `role` standing at `at`.
engine::SceneObject* PieceAt(engine::World& world, glm::vec3 at, PieceRole role) {
    engine::SceneObject* found = nullptr;
    world.ForEachObject([&](engine::SceneObject& object) {
        if (found || !object.ActiveInHierarchy()) return;
        if (role == PieceRole::Relay && object.GetComponent<RelayBlock>() && SamePlace(object.Position(), at))
            found = &object;
        const Portal* pair = role == PieceRole::Relay ? nullptr : object.GetComponent<Portal>();
        if (!pair) return;
        engine::SceneObject* end = role == PieceRole::PortalMain ? &object : pair->secondEnd.Get();
        if (end && SamePlace(end->Position(), at)) found = end;
    });
    return found;
}

template <class T> T* ComponentAt(engine::World& world, glm::vec3 at) {
    T* found = nullptr;
    world.ForEachObject([&](engine::SceneObject& object) {
        if (found || !object.ActiveInHierarchy() || !SamePlace(object.Position(), at)) return;
        found = object.GetComponent<T>();
    });
    return found;
}

// The template of a piece like `piece` in colour `colour`: each colour's button template lists
// the pieces of its colour by kind.
engine::SceneObject* TemplateInColour(const PieceMover& mover, const engine::SceneObject& piece,
                                      std::uint8_t colour) {
    const std::optional<PieceName> name =
        piece.GetComponent<RelayBlock>() ? ParseRelayName(piece.GetName()) : ParsePortalName(piece.GetName());
    if (!name || colour >= mover.colourCycle.size() || !mover.colourCycle[colour]) return nullptr;
    const auto* button = mover.colourCycle[colour]->GetComponent<ColourButton>();
    const std::size_t slot = IndexOf(*name->kind);
    return button && slot < button->replacements.size() ? button->replacements[slot].Get() : nullptr;
}

// The object whose pose a move of the end changes: a portal turns and swaps as a pair, by its
// main end.
engine::SceneObject* SwapOwner(engine::SceneObject& piece, PieceRole role) {
    return role == PieceRole::PortalSecond && piece.Parent() ? piece.Parent() : &piece;
}

// Room made as the level loads: moves, and pieces a board holds (more grow it once).
constexpr std::size_t kMostEntries = 64, kMostPlaced = 64;

} // namespace

// [SECTION] Creation and every frame

void MoveHistory::OnCreate() {
    engine::World& world = GetWorld();
    entries_.reserve(kMostEntries);
    held_.reserve(kMostPlaced);
    // Each drag keeps two boards; each is given back as a spare when its entry is forgotten.
    spares_.reserve(2 * kMostEntries + 1);
    for (std::size_t i = 0; i < kMostEntries; ++i)
        spares_.emplace_back().reserve(kMostPlaced);
    if (engine::SceneObject* text = world.Find("Moves")) movesText = text->GetComponent<engine::Text>();
    // The count is written into the text's own room during play.
    if (movesText) movesText->text.reserve(64);
    if (engine::SceneObject* undo = world.Find("Undo")) undoButton = undo->GetComponent<engine::Button>();
    if (engine::SceneObject* redo = world.Find("Redo")) redoButton = redo->GetComponent<engine::Button>();
    Write();
}

void MoveHistory::OnStep() {
    if (quietFrames_ < kSettleFrames) ++quietFrames_;
    if (Off()) requestCount_ = 0;
    if (requestCount_ > 0 && !replaying_ && !BoardMoving()) {
        const bool undo = requests_[0];
        for (std::size_t i = 1; i < requestCount_; ++i)
            requests_[i - 1] = requests_[i];
        --requestCount_;
        if (undo ? done_ > 0 : done_ < entries_.size()) StartRoutine("Replay", Play(undo));
    }
    Write();
}

PieceMover* MoveHistory::Mover() const {
    return Owner().GetComponent<PieceMover>();
}

// The board is solved: the mover is switched off then.
bool MoveHistory::Off() const {
    const PieceMover* mover = Mover();
    return !mover || !mover->Enabled();
}

bool MoveHistory::BoardMoving() const {
    if (quietFrames_ < kSettleFrames) return true;
    const PieceMover* mover = Mover();
    if (mover && (mover->Carrying() || mover->Shaking())) return true;
    bool moving = false;
    GetWorld().ForEachObject([&](engine::SceneObject& object) {
        if (moving || !object.ActiveInHierarchy()) return;
        if (const auto* rotate = object.GetComponent<RotateButton>(); rotate && rotate->Turning())
            moving = true;
        if (const auto* change = object.GetComponent<ColourButton>(); change && change->Changing())
            moving = true;
        if (const auto* relay = object.GetComponent<BeamRelay>(); relay && relay->Swapping()) moving = true;
    });
    return moving;
}

bool MoveHistory::Still() const {
    return requestCount_ == 0 && !replaying_ && !BoardMoving();
}

void MoveHistory::Record(Board& board) const {
    board.clear();
    GetWorld().ForEachObject([&](engine::SceneObject& object) {
        if (!object.ActiveInHierarchy()) return;
        const Portal* pair = object.GetComponent<Portal>();
        if (!pair && !object.GetComponent<RelayBlock>()) return;
        Placed placed{pair ? PieceRole::PortalMain : PieceRole::Relay,
                      object.Position(),
                      {object.LocalPosition(), object.LocalRotation()}};
        if (pair && pair->secondEnd) {
            placed.pose.secondPosition = pair->secondEnd->LocalPosition();
            placed.pose.secondRotation = pair->secondEnd->LocalRotation();
        }
        board.push_back(placed);
    });
}

MoveHistory::Board MoveHistory::SpareBoard() {
    if (spares_.empty()) return {};
    Board board = std::move(spares_.back());
    spares_.pop_back();
    return board;
}

void MoveHistory::ForgetUndone() {
    for (std::size_t i = done_; i < entries_.size(); ++i)
        for (Board* board : {&entries_[i].before, &entries_[i].after})
            if (board->capacity() > 0) spares_.push_back(std::move(*board));
    entries_.resize(done_);
}

void MoveHistory::Restore(const Board& board) {
    for (const Placed& placed : board) {
        engine::SceneObject* piece = PieceAt(GetWorld(), placed.at, placed.role);
        if (!piece) continue;
        piece->SetLocalPosition(placed.pose.position);
        piece->RestoreLocalRotation(placed.pose.rotation);
        if (const Portal* pair = piece->GetComponent<Portal>(); pair && pair->secondEnd) {
            pair->secondEnd->SetLocalPosition(placed.pose.secondPosition);
            pair->secondEnd->RestoreLocalRotation(placed.pose.secondRotation);
        }
    }
}

// [SECTION] What the mover reports

void MoveHistory::Dropped(const engine::SceneObject& piece, const engine::SceneObject& place) {
    const ReceiverEnd end = ReceiverOf(piece);
    if (!end.receiver) return;
    ForgetUndone();
    Entry& entry = entries_.emplace_back();
    entry.kind = Kind::Drag;
    entry.role = end.role;
    entry.colour = end.receiver->Rule(end.role).colour;
    entry.from = piece.Position();
    const glm::vec3 at = place.Position();
    entry.to = {at.x, kPieceHeight, at.z};
    // The board held since the pick-up goes into the entry; a spare takes its place.
    entry.before = SpareBoard();
    if (held_.empty())
        Record(entry.before);
    else
        std::swap(entry.before, held_);
    held_.clear();
    // What the button under it will do, by the rule table.
    if (const auto* rotate = place.GetComponent<RotateButton>(); rotate && rotate->Live()) {
        entry.back = rotate->FacesBack();
        entry.effect = OnDrop({true, 0, entry.back, false}, entry.colour);
    } else if (const auto* change = place.GetComponent<ColourButton>(); change && change->Live()) {
        entry.effect = OnDrop({false, ColourIndex(change->colour), false, false}, entry.colour);
    }
    ++done_;
    quietFrames_ = 0;
}

void MoveHistory::Tapped(const engine::SceneObject& button) {
    ForgetUndone();
    Entry& entry = entries_.emplace_back();
    const auto* rotate = button.GetComponent<RotateButton>();
    entry.kind = rotate ? Kind::RotateTap : Kind::ColourTap;
    entry.back = rotate && rotate->FacesBack();
    entry.from = entry.to = button.Position();
    ++done_;
    quietFrames_ = 0;
}

void MoveHistory::Undo() {
    if (requestCount_ < kMostRequests && !Off()) requests_[requestCount_++] = true;
}

void MoveHistory::Redo() {
    if (requestCount_ < kMostRequests && !Off()) requests_[requestCount_++] = false;
}

// [SECTION] Playing a move back and again

engine::Routine MoveHistory::WaitStill() {
    quietFrames_ = 0;
    do
        co_await engine::NextFrame();
    while (BoardMoving());
}

engine::Routine MoveHistory::Play(bool undo) {
    replaying_ = true;
    engine::World& world = GetWorld();
    PieceMover* mover = Mover();
    Entry& entry = entries_[undo ? done_ - 1 : done_];
    if (entry.kind == Kind::Drag) {
        if (undo) {
            if (entry.after.capacity() == 0) entry.after = SpareBoard();
            Record(entry.after);
            StartRoutine("UndoDrag", UndoDrag(entry));
        } else {
            StartRoutine("RedoDrag", RedoDrag(entry));
        }
        while (PendingRoutines("UndoDrag") + PendingRoutines("RedoDrag") > 0)
            co_await engine::NextFrame();
    } else if (mover && entry.kind == Kind::ColourTap) {
        if (auto* change = ComponentAt<ColourButton>(world, entry.from))
            mover->CycleColour(change->Owner(), undo);
    } else if (mover) {
        if (auto* rotate = ComponentAt<RotateButton>(world, entry.from))
            mover->FlipDirection(rotate->Owner(), undo ? entry.back : !entry.back);
    }
    undo ? --done_ : ++done_;
    quietFrames_ = 0;
    replaying_ = false;
}

engine::Routine MoveHistory::UndoDrag(Entry entry) {
    engine::World& world = GetWorld();
    PieceMover* mover = Mover();
    if (entry.effect == DropEffect::Turn) {
        engine::SceneObject* piece = PieceAt(world, entry.to, entry.role);
        auto* rotate = ComponentAt<RotateButton>(world, entry.to);
        if (piece && rotate) rotate->TurnBack(*piece, entry.back);
        StartRoutine("WaitStill", WaitStill());
        while (PendingRoutines("WaitStill") > 0)
            co_await engine::NextFrame();
    } else if (entry.effect == DropEffect::Recolour && mover) {
        // The swap backwards: the piece dissolves into its own colour's piece.
        engine::SceneObject* piece = PieceAt(world, entry.to, entry.role);
        engine::SceneObject* pair = piece ? SwapOwner(*piece, entry.role) : nullptr;
        engine::SceneObject* original = pair ? TemplateInColour(*mover, *pair, entry.colour) : nullptr;
        if (auto* block = pair && original ? pair->GetComponent<RelayBlock>() : nullptr) {
            block->replacement = original;
            block->DissolveIntoReplacement();
        } else if (auto* portal = pair && original ? pair->GetComponent<Portal>() : nullptr) {
            portal->replacement = original;
            portal->DissolveIntoReplacement(portal->entryDirection);
        }
        StartRoutine("WaitStill", WaitStill());
        while (PendingRoutines("WaitStill") > 0)
            co_await engine::NextFrame();
    }
    engine::Handle<engine::SceneObject> piece = PieceAt(world, entry.to, entry.role);
    if (!piece) co_return;
    StartRoutine("Glide", Glide(piece, entry.from));
    while (PendingRoutines("Glide") > 0)
        co_await engine::NextFrame();
    if (!piece) co_return;
    Restore(entry.before);
    // The spent colour button is live again once the piece has left it, so that it does not
    // take the piece for a new arrival.
    if (entry.effect == DropEffect::Recolour && mover)
        if (auto* change = ComponentAt<ColourButton>(world, entry.to)) mover->Renew(change->Owner());
    StartRoutine("WaitStill", WaitStill());
    while (PendingRoutines("WaitStill") > 0)
        co_await engine::NextFrame();
}

engine::Routine MoveHistory::RedoDrag(Entry entry) {
    engine::World& world = GetWorld();
    PieceMover* mover = Mover();
    engine::SceneObject* piece = PieceAt(world, entry.from, entry.role);
    auto* place = ComponentAt<FloorDetector>(world, entry.to);
    if (!piece || !place || !mover) co_return;
    mover->Land(*piece, place->Owner());
    StartRoutine("WaitStill", WaitStill());
    while (PendingRoutines("WaitStill") > 0)
        co_await engine::NextFrame();
    // Ends exactly as the move ended the first time, whatever the frame times were.
    Restore(entry.after);
}

// The piece floats back over the board with its collider off, so that no cell or button on the
// way takes it for a drop; the places it leaves and reaches say so as a drop would.
engine::Routine MoveHistory::Glide(engine::Handle<engine::SceneObject> piece, glm::vec3 to) {
    engine::Handle<engine::SceneObject> second;
    if (const Portal* pair = piece->GetComponent<Portal>()) second = pair->secondEnd;
    if (second) second->SetParent(nullptr, true);
    engine::Handle<engine::BoxCollider> collider = piece->GetComponent<engine::BoxCollider>();
    if (collider) collider->SetEnabled(false);
    const glm::vec3 from = piece->Position();
    for (float elapsed = 0.0f; elapsed < kGlideTime;) {
        co_await engine::NextFrame();
        if (!piece) co_return;
        elapsed += GetWorld().DeltaTime();
        piece->SetPosition(glm::mix(from, to, std::min(elapsed / kGlideTime, 1.0f)));
    }
    piece->SetPosition(to);
    // A collider switched off in place reads as a colour swap, which keeps the place taken; this
    // piece has left it.
    if (auto* left = ComponentAt<FloorDetector>(GetWorld(), from)) left->isEmpty = true;
    if (auto* place = ComponentAt<FloorDetector>(GetWorld(), to)) place->isEmpty = false;
    if (collider) collider->SetEnabled(true);
    if (second) second->SetParent(piece.Get(), true);
}

// [SECTION] The top bar

void MoveHistory::Write() {
    const bool off = Off();
    if (undoButton) undoButton->interactable = done_ > 0 && !off;
    if (redoButton) redoButton->interactable = done_ < entries_.size() && !off;
    const int moves = Moves();
    if (moves == shownMoves_) return;
    shownMoves_ = moves;
    if (LevelEvents* events = LevelEvents::Find(GetWorld())) events->MovesStand(moves, par);
    if (!movesText) return;
    const auto append = [](std::string& text, int number) {
        char digits[12];
        text.append(digits, std::to_chars(digits, digits + sizeof digits, number).ptr);
    };
    const Language language = LanguageNow(GetWorld().Store());
    std::string& text = movesText->text;
    text.assign(FixedTextFor(FixedText::Moves, language));
    append(text, moves);
    if (par > 0) {
        text.append(FixedTextFor(FixedText::Par, language));
        append(text, par);
    }
}

} // namespace game
