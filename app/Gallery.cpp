/*
 * Makes each picture by playing the game headless in this process for a set number of frames and
 * letting the run save its own screenshot. RunGallery walks the build list, then the menu screens,
 * and sends one Options per picture through Shoot, which gives the run a store folder of its own
 * and deletes it afterwards. The shots meet again only as files: their paths are gathered in rows,
 * and the contact sheet and the README's pictures are read back from disk, shrunk and written.
 * Those two steps must therefore come after the last shot.
 */
#include "app/Gallery.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Application.h"
#include "app/ContentFolder.h"
#include "app/Identity.h"
#include "engine/core/FrameSystem.h"
#include "engine/core/ProgressReport.h"
#include "engine/core/World.h"
#include "engine/render/gl/Screenshot.h"
#include "engine/store/DataDirectory.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/sqlite/SqliteStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/ShownButton.h"
#include "game/world/StoreKeys.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

namespace app {
namespace {

namespace fs = std::filesystem;

// A screen shape to picture: `name` becomes part of the file names, the size goes into the run's
// Options.
struct Orientation {
    const char* name;
    int width, height;
};
constexpr Orientation kOrientations[] = {{"landscape", 1280, 720}, {"portrait", 720, 1280}};
constexpr int kStartFrames = 150;     // past the board's entrance
constexpr int kAutoplayFrames = 7200; // two minutes of game time at most
// Pixels between the contact sheet's pictures and around its edge.
constexpr int kGap = 8;

// Clicks the shown button bound to `operation` once, a moment into the run.
class PressOnce : public engine::FrameSystem {
public:
    explicit PressOnce(std::string operation) : operation_(std::move(operation)) {}
    void InputPhase(engine::World& world) override {
        // The press waits for game time, not for a frame count. At the 60 frames a second that
        // kAutoplayFrames implies, a run of 150 frames lasts 2.5 seconds, so a press at 1 second
        // leaves about 1.5 seconds for the panel to open.
        if (done_ || world.Time() < kMenuPressAfterSeconds) return;
        // A button that is not shown yet leaves `done_` unset, so the search is repeated next
        // frame; a run that ends first has pressed nothing.
        if (engine::Button* button = engine::ShownButton(world, operation_)) {
            button->Click();
            done_ = true;
        }
    }

private:
    std::string operation_;
    bool done_ = false;
};

// Plays one run on a store that starts fresh, or with the sample progress, and tells whether it
// ended with status 0. `options` is a copy, so the caller can go on changing its own for the next
// shot. `data` is deleted with all it holds, before and after: never pass a folder worth keeping.
bool Shoot(Options options, const fs::path& data, bool withProgress = false, const char* press = nullptr) {
    std::error_code ignored;
    // Clears what an interrupted gallery may have left; a folder that is not there is no error.
    fs::remove_all(data, ignored);
    options.headless = true;
    options.dataDir = data.string();
    if (withProgress) StoreSampleProgress(data);
    // Declared before `run`, so it is destroyed after it: the start callback holds a reference to
    // it.
    PressOnce presser(press ? press : "");
    Application run(options);
    if (press) run.onStart = [&](engine::World& world, engine::InputSystem&) { world.AddSystem(presser); };
    const int status = run.Run();
    fs::remove_all(data, ignored);
    return status == 0;
}

// A box-filtered copy `height` pixels tall.
engine::Bitmap Shrunk(const engine::Bitmap& image, int height) {
    // The width follows from the height, rounded down but at least 1. At 270 pixels tall a 1280 x
    // 720 shot becomes 480 wide and a 720 x 1280 shot 151.
    engine::Bitmap small;
    small.height = height;
    small.width = std::max(1, image.width * height / image.height);
    small.pixels.assign(static_cast<std::size_t>(small.width) * small.height * 4, 0);
    for (int y = 0; y < small.height; ++y)
        for (int x = 0; x < small.width; ++x) {
            // The source columns that this pixel averages, x1 excluded. From 1280 to 480 wide,
            // pixel 0 takes columns 0 and 1, pixel 1 takes 2 to 4 and pixel 2 takes 5 to 7, so no
            // column is skipped or counted twice. The max keeps at least one column when the copy
            // is larger than the image, which also keeps `count` above zero.
            const int x0 = x * image.width / small.width,
                      x1 = std::max(x0 + 1, (x + 1) * image.width / small.width);
            const int y0 = y * image.height / small.height,
                      y1 = std::max(y0 + 1, (y + 1) * image.height / small.height);
            unsigned sum[4] = {0, 0, 0, 0};
            for (int sy = y0; sy < y1; ++sy)
                for (int sx = x0; sx < x1; ++sx)
                    for (int c = 0; c < 4; ++c)
                        sum[c] += image.pixels[(static_cast<std::size_t>(sy) * image.width + sx) * 4 + c];
            const unsigned count = static_cast<unsigned>((x1 - x0) * (y1 - y0));
            for (int c = 0; c < 4; ++c)
                small.pixels[(static_cast<std::size_t>(y) * small.width + x) * 4 + c] =
                    static_cast<std::uint8_t>(sum[c] / count);
        }
    return small;
}

// Asks for four channels whatever the file holds, since the shrinking and the sheet step through
// pixels four bytes at a time. The decoder's buffer is copied and then freed here.
bool Read(const fs::path& file, engine::Bitmap& image) {
    int channels = 0;
    stbi_uc* pixels = stbi_load(file.string().c_str(), &image.width, &image.height, &channels, 4);
    if (!pixels) return false;
    image.pixels.assign(pixels, pixels + static_cast<std::size_t>(image.width) * image.height * 4);
    stbi_image_free(pixels);
    return true;
}

// Writes `image` to `file`, saying why not when it cannot.
bool WritePicture(const engine::Bitmap& image, const fs::path& file, const char* what) {
    std::string error;
    if (engine::WritePng(image, file.string(), error)) return true;
    std::fprintf(stderr, "prism-relay: could not write %s %s: %s\n", what, file.string().c_str(),
                 error.c_str());
    return false;
}

// An empty scene also means an empty store: RunGallery gives the sample progress, with its consent
// already answered, only to screens that name a scene.
constexpr MenuScreen kMenuScreens[] = {
    {"Startup", "Startup", nullptr, 1},        {"Consent", "", nullptr, 30},
    {"Levels", "Main", "SelectLevel", 150},    {"Options", "Main", "OpenOptions", 150},
    {"FreeHint", "Main", "OpenFreeHint", 150}, {"Exit", "Main", "Exit", 150},
};

// The README's pictures: the main menu and one level at its start and solved, from the landscape
// shots, shrunk to stay small in the repository.
constexpr int kReadmeLevel = 10;
// A 1280 x 720 shot becomes 1280 * 405 / 720 = 720 pixels wide.
constexpr int kReadmeHeight = 405;

bool WriteReadmePictures(const fs::path& out) {
    char level[32];
    // Must match the stems RunGallery builds, index first: "10-Level10-landscape" is found only
    // while the level named Level10 stands at index 10 of the build list.
    std::snprintf(level, sizeof level, "%02d-Level%d-landscape", kReadmeLevel, kReadmeLevel);
    const std::pair<std::string, const char*> pictures[] = {
        {"00-Main-landscape-start.png", "main-menu.png"},
        {std::string(level) + "-start.png", "level-start.png"},
        {std::string(level) + "-solved.png", "level-solved.png"},
    };
    fs::create_directories(out / "readme");
    bool written = true;
    for (const auto& [shot, name] : pictures) {
        engine::Bitmap image;
        if (!Read(out / shot, image)) {
            std::fprintf(stderr, "prism-relay: the README's picture %s has no shot %s\n", name, shot.c_str());
            written = false;
        } else {
            // The write stands before `&& written`, so that an earlier failure does not skip the
            // pictures after it.
            written =
                WritePicture(Shrunk(image, kReadmeHeight), out / "readme" / name, "the README's picture") &&
                written;
        }
    }
    return written;
}

} // namespace

bool WriteContactSheet(const std::vector<std::vector<fs::path>>& rows, const fs::path& file,
                       int thumbHeight) {
    // Two passes: the first loads the thumbnails and finds the widest row, the second copies them
    // into a sheet of that size.
    std::vector<std::vector<engine::Bitmap>> thumbs;
    int width = 0;
    for (const auto& row : rows) {
        std::vector<engine::Bitmap>& line = thumbs.emplace_back();
        int lineWidth = kGap;
        for (const fs::path& picture : row) {
            engine::Bitmap image;
            if (Read(picture, image))
                line.push_back(Shrunk(image, thumbHeight));
            else
                line.emplace_back();
            // A slot is at least as wide as a portrait thumbnail, 270 * 9 / 16 = 151, so an
            // unreadable picture still takes up room. The copying pass must advance by this same
            // sum, or pixels would land outside their row.
            lineWidth += std::max(line.back().width, thumbHeight * 9 / 16) + kGap;
        }
        width = std::max(width, lineWidth);
    }
    engine::Bitmap sheet;
    sheet.width = width;
    // Three rows of 270 make 8 + 3 * 278 = 842 pixels.
    sheet.height = kGap + static_cast<int>(rows.size()) * (thumbHeight + kGap);
    sheet.pixels.assign(static_cast<std::size_t>(sheet.width) * sheet.height * 4, 40);
    // The fill set all four channels to 40; every fourth byte is alpha and has to be opaque.
    for (std::size_t i = 3; i < sheet.pixels.size(); i += 4)
        sheet.pixels[i] = 255;
    int top = kGap;
    for (const auto& line : thumbs) {
        int left = kGap;
        for (const engine::Bitmap& thumb : line) {
            for (int y = 0; y < thumb.height; ++y)
                std::copy_n(&thumb.pixels[static_cast<std::size_t>(y) * thumb.width * 4], thumb.width * 4,
                            &sheet.pixels[(static_cast<std::size_t>(top + y) * sheet.width + left) * 4]);
            left += std::max(thumb.width, thumbHeight * 9 / 16) + kGap;
        }
        top += thumbHeight + kGap;
    }
    return WritePicture(sheet, file, "the contact sheet");
}

std::span<const MenuScreen> MenuScreens() {
    return kMenuScreens;
}

void StoreSampleProgress(const fs::path& data) {
    namespace key = game::key;
    std::error_code ignored; // a folder that cannot be made fails the store's saves, which say so
    fs::create_directories(data, ignored);
    engine::KeyValueStore store(std::make_unique<engine::SqliteStore>(engine::StoreFile(data), kStoreMark));
    store.SetInt(key::ConsentAnswered, 1);
    store.SetInt(key::HighestLevel, 4);
    store.SetString(key::MusicSwitch, "yes");
    store.SetFloat(key::MusicVolume, 1.0f);
    store.SetInt(key::HintBalance, 4);
    // Under a minute, over a minute and over an hour: 3725 seconds are 1:02:05.
    const float times[] = {42.5f, 95.0f, 3725.0f};
    for (int level = 1; level <= 3; ++level) {
        store.SetString(key::PerLevel(key::LevelCompleted, level), "yes");
        store.SetFloat(key::PerLevel(key::LevelTime, level), times[level - 1]);
        store.SetInt(key::PerLevel(key::LevelAttempts, level), level * level); // an average with decimals
        store.SetInt(key::PerLevel(key::LevelHints, level), level - 1);
    }
    // The fourth level, the highest reached, has attempts and a time but no completed mark.
    store.SetInt(key::PerLevel(key::LevelAttempts, 4), 2);
    store.SetFloat(key::PerLevel(key::LevelTime, 4), 61.0f);
    // Saved before returning, because the run that follows opens the store from the same folder.
    store.Save();
}

int RunGallery(const std::string& folder) {
    const fs::path out = folder;
    std::error_code status;
    fs::create_directories(out, status);
    // Said before any picture is taken: every one of them would fail the same way.
    const char* unusable = !fs::is_directory(out)           ? "it is not a folder"
                           : access(out.c_str(), W_OK) != 0 ? "the folder is read-only"
                                                            : nullptr;
    // The system's own message is preferred when making the folder failed; a folder that was
    // already there leaves `status` clear, and the reason found above is printed.
    if (unusable) {
        std::fprintf(stderr, "prism-relay: cannot write the gallery into %s: %s\n", out.string().c_str(),
                     status ? status.message().c_str() : unusable);
        return 1;
    }
    std::ifstream in(ContentFolder() / "build.json");
    // Parsing without exceptions: a missing or broken file gives a discarded value, caught below.
    const nlohmann::json list = nlohmann::json::parse(in, nullptr, false);
    if (list.is_discarded() || !list.contains("numbered")) {
        std::fprintf(stderr, "prism-relay: the build list cannot be read\n");
        return 1;
    }
    // A level is pictured at its start and solved, every other scene once, each in both orientations.
    int pictures = static_cast<int>(std::size(kMenuScreens) * std::size(kOrientations));
    // This count must agree with the calls of `shoot` below. One plain scene and ten levels come
    // to 12 + 2 + 40 = 54.
    for (const auto& entry : list["numbered"])
        pictures += static_cast<int>(std::size(kOrientations)) *
                    (entry.value("file", "").ends_with(".level") ? 2 : 1);
    engine::ProgressReport progress("gallery", pictures);
    const auto shoot = [&](const Options& options, const std::string& what, bool withProgress = false,
                           const char* operation = nullptr) {
        progress.Begin(what);
        const bool shot = Shoot(options, out / ".data", withProgress, operation);
        progress.Done();
        return shot;
    };
    int failures = 0, index = 0;
    std::vector<std::vector<fs::path>> rows;
    for (const auto& entry : list["numbered"]) {
        // The position in the list serves both as the scene to start and as the file name's
        // number.
        const int scene = index++;
        const std::string name = entry.value("name", "scene");
        const bool level = entry.value("file", "").ends_with(".level");
        std::vector<fs::path>& row = rows.emplace_back();
        for (const Orientation& screen : kOrientations) {
            char stem[64];
            std::snprintf(stem, sizeof stem, "%02d-%s-%s", scene, name.c_str(), screen.name);
            Options options;
            options.scene = std::to_string(scene);
            options.width = screen.width;
            options.height = screen.height;
            options.frames = kStartFrames;
            options.screenshot = (out / (std::string(stem) + "-start.png")).string();
            failures += !shoot(options, name + " " + screen.name);
            // Added even when the shot failed, so that the sheet shows a gap there and the row's
            // other pictures keep their order.
            row.push_back(options.screenshot);
            if (!level) continue;
            // The same Options go into the second run; with the path left in, that run would write
            // over the start picture.
            options.screenshot.clear();
            options.autoplay = true;
            options.frames = kAutoplayFrames;
            options.solvedShot = (out / (std::string(stem) + "-solved.png")).string();
            failures += !shoot(options, name + " " + screen.name + " solved");
            row.push_back(options.solvedShot);
        }
    }
    for (const MenuScreen& screen : kMenuScreens) {
        std::vector<fs::path>& row = rows.emplace_back();
        for (const Orientation& orientation : kOrientations) {
            Options options;
            options.scene = screen.scene;
            options.width = orientation.width;
            options.height = orientation.height;
            options.frames = screen.frames;
            options.screenshot =
                (out / ("menu-" + std::string(screen.name) + "-" + orientation.name + ".png")).string();
            failures += !shoot(options, std::string(screen.name) + " " + orientation.name, *screen.scene != 0,
                               screen.operation);
            row.push_back(options.screenshot);
        }
    }
    if (!WriteContactSheet(rows, out / "contact-sheet.png")) ++failures;
    if (!WriteReadmePictures(out)) ++failures;
    std::printf("%d scenes and %zu menu screens pictured, contact sheet %s\n", index, std::size(kMenuScreens),
                (out / "contact-sheet.png").string().c_str());
    return failures == 0 ? 0 : 1;
}

} // namespace app
