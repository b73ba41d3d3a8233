#pragma once
// A machine playing the board of a world (an autoplay, the soak), set as the world's service while
// it lives: what only a player should see, the first-meeting cards, keeps away while it plays, so
// that its presses are the board's.

namespace game {

class MachinePlay {
public:
    virtual ~MachinePlay() = default;
    virtual bool Playing() const = 0;
};

} // namespace game
