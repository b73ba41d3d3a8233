#pragma once
// Full screen in a browser: the page asks for it itself, within the tap's user activation. SDL's
// own request waits for the next input event, so a player would have to tap twice.
#include "engine/services/FullScreen.h"

namespace app {

class PageFullScreen : public engine::FullScreen {
public:
    void Toggle() override;
};

} // namespace app
