/*
 * Turns the program's arguments into an Options value and holds the help texts. The parser goes
 * through the arguments once, left to right, and gives up at the first one it cannot accept,
 * leaving the reason in the caller's string. It judges each flag alone: whether flags suit each
 * other, such as autoplay with a scene that is no level file, comes out only when Application
 * starts. A separate pass sorts arguments by flag name into taken and refused without reading
 * their values. Nothing is kept between calls, so they may come in any order.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <string_view>

#include "app/WindowSettings.h"

namespace app {
namespace {

// The whole text must be the number: from_chars stops at the first character that does not fit, so
// "12x" ends short of the text's end and fails. Empty text, a leading space or plus sign and a
// number too large for the type fail as well. After a failure the value may already hold the part
// that was read (12 here), so callers use it only on true.
template <class Number> bool ParseNumber(std::string_view text, Number& value) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

} // namespace

// Written by hand and tied to the parser by nothing: a flag added to or changed in
// ParseCommandLine needs its line changed here too.
const char* Usage() {
    return "usage: prism-relay [--scene NAME|N] [--headless] [--frames N] [--screenshot FILE.png]\n"
           "                   [--autoplay] [--level FILE] [--data-dir DIR] [--seed N]\n"
           "                   [--screenshot-solved FILE.png]\n"
           "       prism-relay --gallery DIR\n"
           "                   [--window WxH] [--fullscreen] [--uncapped]\n"
           "       prism-relay --check FILE...\n"
           "       prism-relay [--data-dir DIR] --store-dump\n"
           "       prism-relay --help | --version\n"
           "\n"
           "  --scene NAME|N     start in this scene (a name or a build index) instead of the start-up "
           "route\n"
           "  --headless         run without a window or sound, with a fixed 1/60 s frame\n"
           "  --frames N         stop after N frames\n"
           "  --window WxH       open the window W x H points large (for example 720x1280)\n"
           "  --fullscreen       open the window full screen\n"
           "  --uncapped         draw as many frames as the machine can (for measuring)\n"
           "  --screenshot FILE  write the last frame as a PNG picture\n"
           "  --autoplay         play the level's recorded solution and finish it through its controls\n"
           "  --level FILE       run a level file that is not in the build list\n"
           "  --data-dir DIR     keep progress in DIR (also PRISM_RELAY_DATA_DIR)\n"
           "  --seed N           repeat the random draws of a run (each run draws a fresh seed from the\n"
           "                     system otherwise); with --autoplay, play the recorded\n"
           "                     steps in an order drawn from N that the board model proves still\n"
           "                     solves the level (the recorded order where none drawn does)\n"
           "  --check FILE...    validate content files; exit 1 on any error\n"
           "  --store-dump       print every stored key with its kind and value, sorted by key\n"
           "  --screenshot-solved FILE  with --autoplay, picture the board as soon as it is solved\n"
           "  --gallery DIR      picture every scene of the build list, each level at its start and\n"
           "                     solved, in landscape and portrait, and lay them out on one contact\n"
           "                     sheet, DIR/contact-sheet.png\n"
           "\n"
           "The window's last size and full-screen state are remembered in\n"
           "$XDG_CONFIG_HOME/prism-relay/window.conf (else ~/.config/prism-relay/window.conf).\n";
}

const char* KeysHelp() {
    return "keys:\n"
           "  arrow keys         move the cursor over the board's cells\n"
           "  Space, Enter       pick up, drop or tap the piece or button under the cursor;\n"
           "                     they press or switch the focused control instead\n"
           "  Tab, Shift+Tab     move the focus over the on-screen controls\n"
           "  arrow keys         in a menu, or once a control has the focus: move the focus\n"
           "  Esc                close the top panel; with none open, open the side menu in a\n"
           "                     level and the exit confirmation in the main menu\n"
           "  R                  ask to restart the level\n"
           "  H                  take a hint\n"
           "  Q, E               turn the view\n"
           "  F11                toggle full screen\n"
           "\n"
           "gamepad:\n"
           "  D-pad, left stick  move the cursor over the board's cells (the arrow keys)\n"
           "  A                  press the focused control, else pick up, drop or tap (Enter)\n"
           "  B, Start           close the top panel, or open the side menu (Esc)\n"
           "  X                  take a hint (H)\n"
           "  Y, Back            move the focus over the on-screen controls (Tab, Shift+Tab)\n"
           "  shoulder buttons   turn the view (Q, E)\n"
           "\n"
           "language: the first of these environment variables that is set chooses it, in this order:\n"
           "LANGUAGE (its first entry), LC_ALL, LC_MESSAGES, LANG. English, Russian, Italian, Spanish,\n"
           "German, Portuguese and French are shown; any other language shows English.\n";
}

// Returns no options at the first bad argument, with the error set; on success the error string is
// left as it came. A repeated flag overwrites its earlier value, while the files of --check add
// up.
std::optional<Options> ParseCommandLine(int argc, char** argv, std::string& error) {
    Options options;
    // Application reads and saves the window settings file only when this is set, and then only
    // for a window on screen.
    options.rememberWindow = true;
    for (int i = 1; i < argc; ++i) {
        std::string_view flag = argv[i];
        // Moves the loop's own index on to the value, so the loop goes on with the argument after
        // it. The next argument is taken whatever it looks like, even if it begins with dashes.
        auto value = [&](std::string_view name) -> const char* {
            if (i + 1 >= argc) {
                error = std::string(name) + " needs a value";
                return nullptr;
            }
            return argv[++i];
        };
        if (flag == "--help" || flag == "-h")
            options.help = true;
        else if (flag == "--version")
            options.version = true;
        else if (flag == "--headless")
            options.headless = true;
        else if (flag == "--autoplay")
            options.autoplay = true;
        else if (flag == "--store-dump")
            options.storeDump = true;
        else if (flag == "--fullscreen")
            options.fullscreen = true;
        else if (flag == "--uncapped")
            options.uncapped = true;
        else if (flag == "--window") {
            const char* text = value(flag);
            if (!text) return std::nullopt;
            std::optional<WindowSettings> size = ParseWindowSize(text);
            if (!size) {
                error = "--window takes a size WxH of at least 64x64, not \"" + std::string(text) + "\"";
                return std::nullopt;
            }
            options.width = size->width;
            options.height = size->height;
            // Makes Application skip the saved settings, their full-screen state included; the
            // window's size is still saved when the run ends.
            options.sizeGiven = true;
        } else if (flag == "--scene" || flag == "--screenshot" || flag == "--data-dir" || flag == "--level" ||
                   flag == "--screenshot-solved" || flag == "--gallery") {
            const char* text = value(flag);
            if (!text) return std::nullopt;
            // The level is what remains when no other name matches, so a flag added to the
            // condition above needs its own arm here, or its value would land in the level.
            std::string& target = flag == "--scene"               ? options.scene
                                  : flag == "--screenshot"        ? options.screenshot
                                  : flag == "--data-dir"          ? options.dataDir
                                  : flag == "--screenshot-solved" ? options.solvedShot
                                  : flag == "--gallery"           ? options.gallery
                                                                  : options.level;
            // An empty scene, level or screenshot name counts as not given, since Application
            // tests those with empty(); an empty folder is turned down here instead.
            if (flag == "--data-dir" && !*text) {
                error = "--data-dir needs a folder, not an empty name";
                return std::nullopt;
            }
            target = text;
        } else if (flag == "--frames") {
            const char* text = value(flag);
            long frames = 0;
            if (!text) return std::nullopt;
            // Zero is allowed: the run then ends before its first counted frame, and Finish still
            // writes a requested screenshot. The type is signed, so a negative number parses and
            // needs its own test.
            if (!ParseNumber(text, frames) || frames < 0) {
                error = "--frames takes a whole number of frames, not \"" + std::string(text) + "\"";
                return std::nullopt;
            }
            options.frames = frames;
        } else if (flag == "--seed") {
            const char* text = value(flag);
            unsigned long long seed = 0;
            if (!text) return std::nullopt;
            // No sign test is needed, as from_chars takes no minus for an unsigned type. Zero is a
            // seed like any other, because Application asks whether a seed is set, not what it is.
            if (!ParseNumber(text, seed)) {
                error = "--seed takes a whole number, not \"" + std::string(text) + "\"";
                return std::nullopt;
            }
            options.seed = seed;
        } else if (flag == "--check") {
            // Takes files up to the next argument that begins with two dashes: "--check a b
            // --headless" checks a and b, then reads --headless as a flag. A name with a single
            // dash counts as a file.
            while (i + 1 < argc && std::string_view(argv[i + 1]).substr(0, 2) != "--")
                options.check.emplace_back(argv[++i]);
            if (options.check.empty()) {
                error = "--check needs at least one file";
                return std::nullopt;
            }
        } else {
            error = "unknown flag \"" + std::string(flag) + "\"";
            return std::nullopt;
        }
    }
    return options;
}

// For "--scene 3 --frames 10" the taken list is "--scene", "3" and the refused list just
// "--frames"; the 10 is dropped, so refused holds flag names only. Both lists keep the order of
// the arguments.
PageFlags SplitPageFlags(const std::vector<std::string>& arguments) {
    static constexpr std::string_view kPageFlags[] = {"--scene", "--level", "--seed", "--autoplay"};
    PageFlags flags;
    // True only straight after a flag from the list above, when a bare argument may still be its
    // value.
    bool taking = false;
    for (const std::string& argument : arguments) {
        // A value follows its flag; anything else that is not a flag belongs to no taken one.
        if (!argument.starts_with("--")) {
            if (taking) flags.taken.push_back(argument);
            // One value per flag: in "--scene 3 4" the 3 is kept and the 4 dropped.
            taking = false;
            continue;
        }
        // The name must match in full, so "--seed=5" is refused.
        taking = std::find(std::begin(kPageFlags), std::end(kPageFlags), argument) != std::end(kPageFlags);
        (taking ? flags.taken : flags.refused).push_back(argument);
    }
    return flags;
}

} // namespace app
