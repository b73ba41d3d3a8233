#pragma once
// The sounds of a level's events, named for what happens. The level's sound bank holds a clip for
// each, or a list to pick one from.
namespace game {

enum class LevelSound {
    CellCovered,     // a piece enters a required floor cell
    RotateButtonTap, // the player flips a rotate button's direction
    ColourButtonTap, // the player cycles a colour-change button
    EndJingle,       // the level ends
    PickUp,          // the player picks up a piece
    Drop,            // the player drops a held piece on a free landing place
    Turn,            // a rotate button starts turning a piece
    Recolour,        // a swapping piece starts to dissolve out, and its replacement to appear
    Hint,            // a hint is shown
    TargetLit,       // a target lights
    Refused,         // a drop the game refuses, or a tap that changes nothing
};

} // namespace game
