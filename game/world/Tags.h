#pragma once
// The tags by which beams, the mover and the buttons recognise what they touch. Anything a beam
// strikes that is not a receiver of its colour stops it, "Untagged" included.
#include <string_view>

namespace game::tag {

inline constexpr std::string_view RelayBlock = "reset";             // a relay block
inline constexpr std::string_view PortalMainEnd = "resetPortal";    // a portal's main end
inline constexpr std::string_view PortalSecondEnd = "outputPortal"; // a portal's second end
inline constexpr std::string_view Target = "end";                   // a target
inline constexpr std::string_view FloorCell = "floar";              // a floor cell
inline constexpr std::string_view RotateForward = "rotate_forward";
inline constexpr std::string_view RotateBack = "rotate_back";
// Colour-change buttons carry the tag of their colour (PieceCatalogue).
// A held piece, or one being turned, carries this so that it takes no beam.
inline constexpr std::string_view Untagged = "Untagged";
inline constexpr std::string_view HintMarker = "quest"; // the markers of a hint

} // namespace game::tag
