#pragma once
// The game binary's flags, for players, tests and level authors.
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
    std::string scene; // a scene name or a build index; empty: the start-up route
    bool headless = false;
    bool fullscreen = false;
    // The binary's window opens at its last size (and full-screen state) and keeps it for the
    // next run, unless --window gives the size; runs made in-process by tests do neither.
    bool rememberWindow = false;
    bool sizeGiven = false;
    bool uncapped = false;      // draw as fast as the machine can, for measuring
    std::optional<long> frames; // stop after this many frames
    std::string screenshot;     // PNG of the last frame
    std::string solvedShot;     // with autoplay: PNG of the first frame that shows the board solved
    std::string gallery;        // folder for the gallery of every scene
    bool autoplay = false;
    std::string dataDir;
    std::optional<unsigned long long> seed;
    std::string level;              // a level file that is not in the build list
    std::vector<std::string> check; // content files to validate
    bool storeDump = false;
    // The size a run starts at, headless too (for tests that take pictures of either orientation).
    int width = 1280;
    int height = 720;
    bool help = false;
    bool version = false;
};

// Parses argv; on a mistake returns nullopt and sets `error`.
std::optional<Options> ParseCommandLine(int argc, char** argv, std::string& error);
const char* Usage();
// The keys a player plays with, one a line.
const char* KeysHelp();

// The flags a page's address gives (?scene=Level3 is --scene Level3), split into those a page
// takes and those it refuses. A page keeps its own store, window and sound: only the flags that
// choose what to play are taken. The others would change what the page is, or where progress is
// kept (a store under --data-dir is never copied to the browser's storage, so a visit's progress
// would be lost in silence).
struct PageFlags {
    std::vector<std::string> taken;   // the flags and their values, in order
    std::vector<std::string> refused; // the refused flags' names, without their values
};
PageFlags SplitPageFlags(const std::vector<std::string>& arguments);

} // namespace app
