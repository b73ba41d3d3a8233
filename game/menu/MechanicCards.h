#pragma once
// The cards that explain the mechanics. In a level, the first time the player opens one whose
// "teaches:" line names a mechanic not met before, its card shows over the board before play,
// with the pieces concerned ringed and pulsing; a tap, Space, Enter or Esc dismisses it (and
// shows the next new one), the tap or key going on to the board as it would without the card. Every card
// dismissed is remembered under a key of our own; a store from before the cards counts a card as met once its
// first level was entered, so nothing is shown twice and nothing met is missing from the "How to play" page,
// which the side menu and the main menu's options open and which pages through every card met so far.
//
// A level that a machine plays (an autoplay: the tests that play every level, --autoplay, the
// gallery's solved pictures; the soak) shows no card and remembers none: the autoplay's pointer is for the
// board. An autoplay started once the card shows withdraws it, unremembered, well before the ready delay ends
// and the autoplay's first press.
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"

namespace game {

class CardEntry;

class MechanicCards : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "MechanicCards";
    static constexpr std::string_view kPageName = "Cards";

    // Authored: the template of the page, made under the object "Canvas".
    engine::Handle<engine::SceneObject> page;

    static void Describe(engine::TypeBuilder<MechanicCards>& type) {
        type.Field("page", &MechanicCards::page)
            .Operation("OpenHowToPlay", &MechanicCards::OpenHowToPlay)
            .Operation("Advance", &MechanicCards::Advance)
            .Operation("NextCard", &MechanicCards::NextCard)
            .Operation("PreviousCard", &MechanicCards::PreviousCard)
            .Operation("CloseCards", &MechanicCards::CloseCards);
    }

    // Set by the level scene as it is made: what the level teaches, in its line's order, and the
    // rings over the pieces each mechanic concerns (each ring named after its mechanic).
    std::vector<std::string> teaches;
    std::vector<engine::Handle<engine::SceneObject>> rings;

    void OpenHowToPlay();
    // A tap on a first-meeting card: the next new card, or play.
    void Advance();
    void NextCard();
    void PreviousCard();
    void CloseCards();

    // The page made from the template, hidden until a card shows.
    engine::Handle<engine::SceneObject> Page() const { return shown_; }
    // The mechanic of the card shown; empty when none is.
    std::string_view ShownMechanic() const;
    bool Met(std::string_view mechanic) const;

protected:
    void OnEarlyCreate() override;
    void OnCreate() override;
    void OnStep() override;

private:
    enum class Mode { Hidden, FirstMeeting, Book };
    void ShowFirstMeetings();
    void Show(std::size_t card);
    // Beside the board or below it, as the screen stands.
    void Place();
    void Hide();
    void Remember();
    const CardEntry* Entry(std::size_t card) const;

    engine::Handle<engine::SceneObject> shown_;              // the page made from the template
    std::vector<engine::Handle<engine::SceneObject>> cards_; // in the order of their first levels
    engine::Handle<engine::SceneObject> none_;               // the book with no card met yet
    engine::Handle<engine::SceneObject> gesture_;
    engine::Handle<engine::SceneObject> gesturePiece_;
    engine::Handle<engine::SceneObject> gestureFinger_;
    engine::Handle<engine::SceneObject> foot_, previous_, next_, close_;
    engine::Handle<engine::SceneObject> shade_; // takes the taps beside the page, not beside a card
    std::vector<std::size_t> queue_;            // the first-meeting cards still to show
    std::vector<std::size_t> book_;             // the cards met, for the page
    std::size_t at_ = 0;                        // in the queue or the book
    Mode mode_ = Mode::Hidden;
    int highestBefore_ = 0; // the highest level entered before this scene
    float shownFor_ = 0.0f;
    bool meetingsDecided_ = false;
    engine::Screen placedFor_{}; // the screen the card was placed for
};

} // namespace game
