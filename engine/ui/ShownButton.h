#pragma once
// Finding a control as a player sees it: the shown, usable button bound to an operation, for the
// runs that press controls by what they do (autoplay, the gallery, the page's test hooks).
#include <string_view>

namespace engine {

class Button;
class World;

// The first button in scene order that is active in the hierarchy, interactable and bound to
// `operation`; null when there is none.
Button* ShownButton(World& world, std::string_view operation);

} // namespace engine
