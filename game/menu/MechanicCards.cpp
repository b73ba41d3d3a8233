#include "game/menu/MechanicCards.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/menu/CardEntry.h"
#include "game/presentation/BoardFraming.h"
#include "game/presentation/PanelAnimation.h"
#include "game/world/MachinePlay.h"
#include "game/world/StoreKeys.h"

namespace game {
namespace {

// The gesture: the piece glides from its cell to the other and waits there, over and over.
constexpr float kGestureGlide = 1.0f;
constexpr float kGestureRest = 0.6f;
constexpr float kGestureReach = 150.0f; // canvas units either side of the middle
constexpr float kFingerOffset = 30.0f;
// The rings over the pieces concerned swell and shrink about their size.
constexpr float kRingPulseRate = 5.0f; // radians per second
constexpr float kRingPulse = 0.15f;
// Where the card stands: beside the board on a landscape screen, below it on a portrait one, so
// that the pieces it rings stay in sight, and clear of the level's controls: above the hint pill
// and under the side-menu opener on a landscape screen (the view turns stand at the right there);
// between the view turns and above the hint pill and the finish control on a portrait one, where
// it is as wide as the view turns leave room for. A first-meeting card takes no press, so a tap on
// it would reach a control under it (a hint spent by "Tap to continue"). It is taller with the
// gesture.
struct CardPlace {
    glm::vec2 anchor;   // also its pivot
    glm::vec2 position; // from the anchor
    float width;        // at most
    float height;
    float withGesture;
    float textHeight;
};
// Beside is how the page is authored.
constexpr CardPlace kBeside{{0.0f, 0.0f}, {20.0f, 180.0f}, 520.0f, 560.0f, 680.0f, 300.0f};
constexpr CardPlace kBelow{{0.5f, 0.0f}, {0.0f, 210.0f}, 1040.0f, 420.0f, 560.0f, 170.0f};
constexpr float kSideRoom = 190.0f; // canvas units from the screen's edges: the view turns and a gap
constexpr float kGestureBelowText = 65.0f;

void SetLocalX(engine::SceneObject& object, float x) {
    glm::vec3 at = object.LocalPosition();
    at.x = x;
    object.SetLocalPosition(at);
}

void SetShown(const engine::Handle<engine::SceneObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

engine::Handle<engine::SceneObject> Named(engine::SceneObject& parent, std::string_view name) {
    engine::SceneObject* found = parent.FindChild(name);
    return found ? engine::Handle<engine::SceneObject>(*found) : engine::Handle<engine::SceneObject>();
}

} // namespace

// [SECTION] Creation

void MechanicCards::OnEarlyCreate() {
    engine::World& world = GetWorld();
    // Read before the level controller counts this scene as entered.
    highestBefore_ = world.Store().GetInt(key::HighestLevel);
    engine::SceneObject* canvas = world.Find("Canvas");
    if (!page || !canvas) return;
    engine::SceneObject& made = world.Instantiate(*page, canvas);
    made.SetName(kPageName);
    shown_ = made;
    engine::SceneObject* body = made.ChildCount() > 1 ? &made.Child(1) : nullptr;
    if (!body) return;
    // On a level the board makes room for the card.
    if (auto* framing = Owner().GetComponent<BoardFraming>()) framing->panels.emplace_back(*body);
    for (std::size_t i = 0; i < body->ChildCount(); ++i)
        if (body->Child(i).GetComponent<CardEntry>()) cards_.emplace_back(body->Child(i));
    std::stable_sort(cards_.begin(), cards_.end(), [](const auto& a, const auto& b) {
        return a->template GetComponent<CardEntry>()->firstLevel <
               b->template GetComponent<CardEntry>()->firstLevel;
    });
    none_ = Named(*body, "CardNone");
    gesture_ = Named(*body, "CardGesture");
    if (gesture_) {
        gesturePiece_ = Named(*gesture_, "GesturePiece");
        gestureFinger_ = Named(*gesture_, "GestureFinger");
    }
    foot_ = Named(*body, "CardFoot");
    previous_ = Named(*body, "CardPrevious");
    next_ = Named(*body, "CardNext");
    close_ = Named(*body, "CardClose");
    shade_ = made.Child(0);
    const std::pair<engine::SceneObject*, std::string_view> bindings[] = {{&made.Child(0), "CloseCards"},
                                                                          {previous_.Get(), "PreviousCard"},
                                                                          {next_.Get(), "NextCard"},
                                                                          {close_.Get(), "CloseCards"}};
    for (auto [control, operation] : bindings)
        if (auto* button = control ? control->GetComponent<engine::Button>() : nullptr)
            button->onClick = {engine::Handle<engine::Component>(*this), std::string(operation), {}};
    made.SetActive(false);
}

void MechanicCards::OnCreate() {
    for (const auto& ring : rings)
        SetShown(ring, false);
    for (const std::string& mechanic : teaches)
        for (std::size_t card = 0; card < cards_.size(); ++card)
            if (Entry(card)->mechanic == mechanic && !Met(mechanic) &&
                std::find(queue_.begin(), queue_.end(), card) == queue_.end())
                queue_.push_back(card);
}

// At the level's first frame rather than at its creation: an autoplay may be started for a scene
// once it exists.
void MechanicCards::ShowFirstMeetings() {
    meetingsDecided_ = true;
    const auto* machine = GetWorld().GetService<MachinePlay>();
    if (queue_.empty() || (machine && machine->Playing())) return;
    mode_ = Mode::FirstMeeting;
    at_ = 0;
    if (shown_) PanelAnimation::PopIn(*shown_);
    Show(queue_[0]);
}

// [SECTION] What has been met

const CardEntry* MechanicCards::Entry(std::size_t card) const {
    return cards_[card]->GetComponent<CardEntry>();
}

bool MechanicCards::Met(std::string_view mechanic) const {
    const engine::KeyValueStore& store = GetWorld().Store();
    if (store.GetInt(key::PerMechanic(key::CardShown, mechanic)) != 0) return true;
    for (std::size_t card = 0; card < cards_.size(); ++card)
        if (Entry(card)->mechanic == mechanic)
            return Entry(card)->firstLevel > 0 && highestBefore_ >= Entry(card)->firstLevel;
    return false;
}

std::string_view MechanicCards::ShownMechanic() const {
    if (mode_ == Mode::Hidden || !shown_ || !shown_->ActiveSelf()) return {};
    const std::vector<std::size_t>& list = mode_ == Mode::FirstMeeting ? queue_ : book_;
    return at_ < list.size() ? std::string_view(Entry(list[at_])->mechanic) : std::string_view();
}

// [SECTION] Showing

void MechanicCards::Show(std::size_t card) {
    for (std::size_t i = 0; i < cards_.size(); ++i)
        SetShown(cards_[i], i == card);
    SetShown(none_, card >= cards_.size());
    const CardEntry* entry = card < cards_.size() ? Entry(card) : nullptr;
    SetShown(gesture_, entry && entry->gesture);
    Place();
    const bool book = mode_ == Mode::Book;
    // A first-meeting card takes no press of its own: the player's first tap or key both
    // dismisses it and reaches the board, so play begins as it would without the card.
    if (shade_) shade_->SetActive(book);
    SetShown(foot_, !book);
    SetShown(close_, book);
    SetShown(previous_, book && at_ > 0);
    SetShown(next_, book && at_ + 1 < book_.size());
    for (const auto& ring : rings)
        if (ring) ring->SetActive(!book && entry && ring->GetName() == entry->mechanic);
    shownFor_ = 0.0f;
}

void MechanicCards::Place() {
    const auto* screen = GetWorld().GetService<engine::Screen>();
    engine::SceneObject* body = shown_ ? &shown_->Child(1) : nullptr;
    auto* rect = body ? body->GetComponent<engine::RectTransform>() : nullptr;
    if (!screen || !rect) return;
    placedFor_ = *screen;
    const CardPlace& place = screen->width > screen->height ? kBeside : kBelow;
    const bool gesture = gesture_ && gesture_->ActiveSelf();
    const engine::SceneObject* canvas = shown_->Parent();
    const auto* scaler = canvas ? canvas->GetComponent<engine::Canvas>() : nullptr;
    const float canvasWidth =
        scaler ? static_cast<float>(screen->width) / scaler->ScaleFactor(*screen) : place.width;
    rect->anchorMin = rect->anchorMax = rect->pivot = place.anchor;
    rect->sizeDelta = {std::min(place.width, canvasWidth - 2.0f * kSideRoom),
                       gesture ? place.withGesture : place.height};
    body->SetLocalPosition({place.position, body->LocalPosition().z});
    float textBottom = 0.0f;
    auto fitText = [&](engine::SceneObject* card) {
        engine::SceneObject* text = card ? card->FindChild("CardText") : nullptr;
        auto* box = text ? text->GetComponent<engine::RectTransform>() : nullptr;
        if (!box) return;
        box->sizeDelta.y = place.textHeight;
        textBottom = text->LocalPosition().y - place.textHeight;
    };
    for (const auto& card : cards_)
        fitText(card.Get());
    fitText(none_.Get());
    if (gesture_) {
        glm::vec3 at = gesture_->LocalPosition();
        at.y = textBottom - kGestureBelowText;
        gesture_->SetLocalPosition(at);
    }
}

// Once the player has dismissed it: a card left by quitting shows again next time.
void MechanicCards::Remember() {
    if (mode_ != Mode::FirstMeeting || at_ >= queue_.size()) return;
    engine::KeyValueStore& store = GetWorld().Store();
    store.SetInt(key::PerMechanic(key::CardShown, Entry(queue_[at_])->mechanic), 1);
    store.Save();
}

void MechanicCards::Hide() {
    mode_ = Mode::Hidden;
    for (const auto& ring : rings)
        SetShown(ring, false);
    if (shown_ && shown_->ActiveSelf()) PanelAnimation::PopOut(*this, *shown_);
}

void MechanicCards::OpenHowToPlay() {
    book_.clear();
    for (std::size_t card = 0; card < cards_.size(); ++card)
        if (Met(Entry(card)->mechanic)) book_.push_back(card);
    mode_ = Mode::Book;
    at_ = 0;
    if (shown_) PanelAnimation::PopIn(*shown_);
    Show(book_.empty() ? cards_.size() : book_[0]);
}

void MechanicCards::Advance() {
    if (mode_ != Mode::FirstMeeting) return CloseCards();
    Remember();
    if (++at_ < queue_.size()) return Show(queue_[at_]);
    Hide();
}

void MechanicCards::NextCard() {
    if (mode_ != Mode::Book || at_ + 1 >= book_.size()) return;
    ++at_;
    Show(book_[at_]);
}

void MechanicCards::PreviousCard() {
    if (mode_ != Mode::Book || at_ == 0) return;
    --at_;
    Show(book_[at_]);
}

void MechanicCards::CloseCards() {
    Hide();
}

// [SECTION] Every frame

void MechanicCards::OnStep() {
    if (!meetingsDecided_) ShowFirstMeetings();
    if (mode_ == Mode::Hidden) return;
    // Closed from outside (the level's back request pops the top panel out).
    if (!shown_ || !shown_->ActiveSelf()) {
        Remember();
        mode_ = Mode::Hidden;
        for (const auto& ring : rings)
            SetShown(ring, false);
        return;
    }
    // An autoplay started for this level after its card showed: the board is the autoplay's, and
    // the card is left for the player.
    if (const auto* machine = GetWorld().GetService<MachinePlay>();
        mode_ == Mode::FirstMeeting && machine && machine->Playing())
        return Hide();
    if (const auto* screen = GetWorld().GetService<engine::Screen>();
        screen && (screen->width != placedFor_.width || screen->height != placedFor_.height))
        Place();
    const float dt = GetWorld().DeltaTime();
    shownFor_ += dt;
    if (gesturePiece_ && gesture_ && gesture_->ActiveSelf()) {
        const float phase = std::fmod(shownFor_, kGestureGlide + kGestureRest);
        const float t = std::min(phase / kGestureGlide, 1.0f);
        const float x = -kGestureReach + 2.0f * kGestureReach * (t * t * (3.0f - 2.0f * t));
        SetLocalX(*gesturePiece_, x);
        if (gestureFinger_) SetLocalX(*gestureFinger_, x + kFingerOffset);
    }
    const float swell = 1.0f + kRingPulse * std::sin(shownFor_ * kRingPulseRate);
    for (const auto& ring : rings)
        if (ring && ring->ActiveSelf()) {
            glm::vec3 scale = ring->LocalScale();
            const float base = scale.z; // the sprite's depth, which the pulse leaves alone
            ring->SetLocalScale({base * swell, base * swell, base});
        }
    // Space and Enter press the pointer at the keyboard's cursor. Esc closes the page here, where
    // no level controller pops the top panel out.
    const auto* input = GetWorld().GetService<engine::InputSystem>();
    if (!input) return;
    if (mode_ == Mode::FirstMeeting && input->GetPointer().pressedThisFrame) return Advance();
    if (input->GetPointer().backThisFrame && GetWorld().SceneBuildIndex() == 0) CloseCards();
}

} // namespace game
