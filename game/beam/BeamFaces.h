#pragma once
// A relay block's or portal's faces with holes, kept inside the piece's component rather than in
// a block of their own, so that a lighting finds them on the cache lines it has just read for
// the hand-off. Beams travel along x or z, so a piece has a hole in at most each of its four
// upright sides: launch points beyond the fourth are no faces.
#include <array>
#include <cstddef>

#include "game/beam/BeamFace.h"

namespace game {

class BeamFaces {
public:
    static constexpr std::size_t kMost = 4;

    // `count` faces (at most kMost), each with nothing in it yet.
    void Reset(std::size_t count) {
        count_ = count < kMost ? count : kMost;
        faces_.fill(BeamFace{});
    }

    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    BeamFace& operator[](std::size_t i) { return faces_[i]; }
    const BeamFace& operator[](std::size_t i) const { return faces_[i]; }
    BeamFace* begin() { return faces_.data(); }
    BeamFace* end() { return faces_.data() + count_; }
    const BeamFace* begin() const { return faces_.data(); }
    const BeamFace* end() const { return faces_.data() + count_; }

private:
    std::size_t count_ = 0;
    std::array<BeamFace, kMost> faces_{};
};

} // namespace game
