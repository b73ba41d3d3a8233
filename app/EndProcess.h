#pragma once
// Ends the game's process once a run is over. Everything the run keeps is saved by then; what is
// left (the window, the GL driver's threads, the sound output, which SDL lets play out two
// buffers before it closes) the system takes down at once when the process ends, so the game is
// gone the moment it is asked to quit instead of some tens of milliseconds later.
namespace app {

[[noreturn]] void EndProcess(int code);

} // namespace app
