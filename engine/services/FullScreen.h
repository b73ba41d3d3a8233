#pragma once
// Full screen on request: the desktop window's, or the browser page's. A run without a window to
// show (headless, offscreen) has none, and controls that ask for it hide.
namespace engine {

class FullScreen {
public:
    virtual ~FullScreen() = default;
    // Full screen if not, back if so.
    virtual void Toggle() = 0;
};

} // namespace engine
