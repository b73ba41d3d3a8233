#pragma once
// The moves of a visit to a level, for undo and redo and for the count against par. A move is a
// player action that changed the board (the rule table's accepted actions): a drop on a free
// landing place, a tap that cycles a live colour-change button or flips a live rotate button.
// An undo plays the last move backwards, piece by piece: a colour swap dissolves back, a turn
// turns back, and the piece moves back the way it came, ending exactly where and how it stood;
// a redo plays it again through the mover. Undo and redo wait until the board is still (no
// swap, turn, drop or refusal playing out), take no attempt, write nothing to the store and are
// off once the board is solved. The history is the visit's: a restart begins a new one.
//
// It sits on the main camera beside the mover, which reports each accepted action to it.
#include <array>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/rules/PieceRules.h"

namespace game {

class PieceMover;

class MoveHistory : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "MoveHistory";
    static constexpr float kGlideTime = 0.3f; // a piece's way back to where it came from
    static constexpr std::size_t kMostRequests = 16;

    int par = 0; // the level's proven least number of moves; 0 when its file names none

    static void Describe(engine::TypeBuilder<MoveHistory>& type) {
        type.Field("par", &MoveHistory::par)
            .Operation("Undo", &MoveHistory::Undo)
            .Operation("Redo", &MoveHistory::Redo);
    }

    // Asked by the player: played once the board is still.
    void Undo();
    void Redo();

    // The mover's reports, made before the action plays out: `piece` (tagged as it stands) is
    // about to be set down on the free landing place `place`; `button` is about to be tapped.
    void Dropped(const engine::SceneObject& piece, const engine::SceneObject& place);
    // A piece was picked up: the board as it stands is the one a drop's undo gives back.
    void PickedUp() { Record(held_); }
    void Tapped(const engine::SceneObject& button);

    // The moves that stand now: made, less undone, plus redone.
    int Moves() const { return static_cast<int>(done_); }
    bool CanUndo() const { return done_ > 0 && !Off(); }
    bool CanRedo() const { return done_ < entries_.size() && !Off(); }
    // An undo or redo is playing out: the mover takes no press meanwhile.
    bool Replaying() const { return replaying_; }
    // Nothing plays out on the board and no undo or redo waits.
    bool Still() const;

protected:
    void OnCreate() override;
    void OnStep() override;

private:
    enum class Kind : std::uint8_t { Drag, ColourTap, RotateTap };
    // Local, so that it is given back to the last bit: a second end's world pose is its main
    // end's times its own, which a change of parent rounds.
    struct Pose {
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 secondPosition{0.0f}; // a main end's second end
        glm::quat secondRotation{1.0f, 0.0f, 0.0f, 0.0f};
    };
    // Every block's and pair's pose, by where it stands: a drag's undo and redo end on the whole
    // board as it was, so that no rounding of a turn or a change of parent stays behind.
    struct Placed {
        PieceRole role; // a relay block or a pair's main end
        glm::vec3 at;
        Pose pose;
    };
    using Board = std::vector<Placed>;
    // Fills `into` with the board as it stands, in the room it has.
    void Record(Board& into) const;
    // A board with room for a level's pieces, from the spares made as the level loads, so that
    // the moves of a level allocate nothing; the entries from the next one to be redone on are
    // forgotten with their boards kept as spares.
    Board SpareBoard();
    void ForgetUndone();
    void Restore(const Board& board);
    struct Entry {
        Kind kind = Kind::Drag;
        PieceRole role = PieceRole::Relay; // the moved end
        DropEffect effect = DropEffect::None;
        bool back = false;       // a rotate button's direction before the action
        std::uint8_t colour = 0; // the moved piece's colour before the action
        glm::vec3 from{0.0f};    // where the piece stood, or the tapped button
        glm::vec3 to{0.0f};      // where it was set down
        Board before;            // the board before the action
        Board after;             // and once it had played out (taken when it is undone)
    };

    PieceMover* Mover() const;
    bool Off() const;
    bool BoardMoving() const;
    engine::Routine Play(bool undo);
    engine::Routine UndoDrag(Entry entry);
    engine::Routine RedoDrag(Entry entry);
    engine::Routine Glide(engine::Handle<engine::SceneObject> piece, glm::vec3 to);
    engine::Routine WaitStill();
    void Write();

    std::vector<Entry> entries_;
    std::vector<Board> spares_;
    Board held_; // the board when the piece now held was picked up
    std::size_t done_ = 0;
    // Asked undos (true) and redos, in order, until the board is still.
    std::array<bool, kMostRequests> requests_{};
    std::size_t requestCount_ = 0;
    bool replaying_ = false;
    int quietFrames_ = 0; // frames since anything was set down or tapped
    int shownMoves_ = -1;
    engine::Handle<engine::Text> movesText;
    engine::Handle<engine::Button> undoButton;
    engine::Handle<engine::Button> redoButton;
};

} // namespace game
