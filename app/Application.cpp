#include "app/Application.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <optional>
#include <thread>

#include "app/BuildListScenes.h"
#include "app/ContentFolder.h"
#include "app/FrameStep.h"
#include "app/Identity.h"
#include "app/WindowSettings.h"
#include "engine/audio/mixer/MixerAudioDevice.h"
#include "engine/content/ContentRoot.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/PointerActivity.h"
#include "engine/platform/sdl/GlWindow.h"
#include "engine/platform/sdl/WindowEvents.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/gl/SceneRenderer.h"
#include "engine/run/Run.h"
#include "engine/scene/RunContext.h"
#include "engine/scene/SceneLibrary.h"
#include "engine/services/Analytics.h"
#include "engine/services/BuildSettings.h"
#include "engine/services/Environment.h"
#include "engine/services/LocalRewardedVideo.h"
#include "engine/services/WebBrowser.h"
#include "engine/store/DataDirectory.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/sqlite/SqliteStore.h"
#include "game/Install.h"
#include "game/interaction/KeyboardPlay.h"
#include "game/level/Autoplay.h"
#include "game/level/LevelScene.h"
#include "game/presentation/MusicPlayer.h"
#include "game/rules/DailyLevel.h"
#include "game/world/GeneratedPlay.h"
#include "game/world/ProgressMerge.h"

namespace app {

namespace {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kLoadsAlongside = false;
#else
constexpr bool kLoadsAlongside = true;
#endif
constexpr float kFixedFrame = 1.0f / 60.0f;
constexpr long kHeadlessDefaultFrames = 180; // three seconds of game time, for plain headless runs
// Frame timings are kept for counted runs only, up to this many, all reserved before the first frame.
constexpr long kMostTimings = 1 << 16;
// The day's generated level, prepared as a scene; none when no board held or it did not load.
std::optional<game::GeneratedPlay::Level> MakeDaily(engine::ContentLoader& loader,
                                                    std::chrono::year_month_day day) {
    std::optional<game::GeneratedLevel> level = game::GenerateLevel(game::DailyRequest(day, PRISM_VERSION));
    if (!level) return std::nullopt;
    engine::PreparedContent prepared = game::PrepareLevelText(loader, "Daily", level->text);
    for (const auto& line : prepared.errors)
        engine::Log::Write(line);
    if (!prepared.Ok()) return std::nullopt;
    return game::GeneratedPlay::Level{day, std::move(level->text), prepared.build};
}

std::unique_ptr<engine::KeyValueStore> InMemoryCopy(const engine::KeyValueStore& store) {
    auto copy = std::make_unique<engine::KeyValueStore>();
    for (const auto& [key, value] : store.Entries())
        std::visit(
            [&, &key = key](const auto& v) {
                using Kind = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<Kind, std::string>)
                    copy->SetString(key, v);
                else if constexpr (std::is_same_v<Kind, float>)
                    copy->SetFloat(key, v);
                else
                    copy->SetInt(key, v);
            },
            value);
    return copy;
}

} // namespace

// Declared in the order they must be made; they go in reverse, the run and its context last.
struct Application::Parts {
    engine::RunContext context;
    engine::Run run;
    engine::World& world = run.world;
    std::unique_ptr<engine::Analytics> analytics;
    engine::WebBrowser browser;
    std::unique_ptr<BuildListScenes> numberedScenes;
    game::GeneratedPlay generatedPlay;
    std::optional<engine::BuildSettings> settings;
    std::unique_ptr<engine::LocalRewardedVideo> video;
    std::unique_ptr<engine::GlWindow> window;
    std::unique_ptr<engine::GlRenderer> renderer;
    std::unique_ptr<engine::SceneRenderer> sceneRenderer;
    std::unique_ptr<engine::WindowEvents> events;
    engine::PointerActivity pointerActivity;
    std::unique_ptr<game::KeyboardPlay> keyboard;
    std::unique_ptr<game::Autoplay> autoplay;
};

// Makes the world, input, UI and physics at once; the members held by pointer stay null until
// Start or the methods it calls fill them.
Application::Application(Options options) : options_(std::move(options)), parts_(std::make_unique<Parts>()) {}

// Defined here because unique_ptr can delete Parts only where the struct is complete, and the
// header merely declares it.
Application::~Application() = default;

engine::World& Application::GetWorld() {
    return parts_->world;
}
// Null until OpenWindow has succeeded, so a headless run without screenshots has none to the end.
engine::SceneRenderer* Application::Renderer() {
    return parts_->sceneRenderer.get();
}
engine::GlWindow* Application::Window() {
    return parts_->window.get();
}
const game::Autoplay* Application::Player() const {
    return parts_->autoplay.get();
}

bool Application::OpenWindow(bool offscreen) {
    if (!CreateWindow(offscreen)) return false;
    AttachWindow(offscreen);
    return true;
}

bool Application::CreateWindow(bool offscreen) {
    Parts& parts = *parts_;
    engine::WindowOptions windowOptions;
    windowOptions.title = kWindowTitle;
    windowOptions.offscreen = offscreen;
    WindowSettings settings{options_.width, options_.height, false};
    if (!offscreen && options_.rememberWindow) {
        settingsFile_ = WindowSettingsFile(engine::ProcessEnvironment);
        if (!options_.sizeGiven) settings = WindowSettings::Read(settingsFile_);
    }
    windowOptions.width = settings.width;
    windowOptions.height = settings.height;
    windowOptions.fullscreen = !offscreen && (settings.fullscreen || options_.fullscreen);
    std::string error;
    parts.window = engine::GlWindow::Create(windowOptions, &error);
    if (!parts.window) {
        engine::Log::Write("cannot open a window: ", error);
        return false;
    }
    parts.renderer = std::make_unique<engine::GlRenderer>(parts.window->api());
    if (!parts.renderer->ok()) {
        engine::Log::Write("the renderer did not start: ", parts.renderer->error());
        return false;
    }
    return true;
}

void Application::AttachWindow(bool offscreen) {
    Parts& parts = *parts_;
    parts.sceneRenderer = std::make_unique<engine::SceneRenderer>(parts.world, *parts.window, *parts.renderer,
                                                                  parts.run.screen, parts.context.Meshes());
    if (!offscreen) {
        parts.world.SetService<engine::FullScreen>(parts.window.get());
        parts.events = std::make_unique<engine::WindowEvents>(*parts.window);
        // A window keeps its last picture: a frame that shows nothing new is neither drawn nor shown.
        parts.sceneRenderer->DrawOnlyChanges(
            true, [&parts] { return parts.pointerActivity.Acts(parts.run.input.GetPointer()); });
        parts.keyboard = std::make_unique<game::KeyboardPlay>(parts.world, *parts.events, parts.events.get());
        parts.run.input.SetSource(parts.keyboard.get());
    }
}

void Application::OpenAudio() {
    Parts& parts = *parts_;
    if (options_.headless) return;
    std::string error;
    if (auto mixer = engine::MixerAudioDevice::Open(error))
        parts.run.UseAudio(std::move(mixer));
    else
        engine::Log::Write("no sound: ", error);
}

// The build list's entry the run starts in: --scene as a build index or a name, else the first.
const engine::BuildEntry* Application::StartEntry() const {
    const engine::BuildList* list = parts_->run.Scenes()->List();
    if (!list) return nullptr;
    const std::string& scene = options_.scene;
    if (scene.empty()) return &list->First();
    if (std::all_of(scene.begin(), scene.end(), [](char c) { return c >= '0' && c <= '9'; }) &&
        scene.size() < 9)
        return list->At(std::stoi(scene));
    return list->Find(scene);
}

bool Application::StartFirstScene() {
    engine::SceneLibrary& scenes = *parts_->run.Scenes();
    engine::ContentErrors errors = scenes.LoadBuildList();
    // The scenes that lead to the main menu find it by the settings' name.
    if (const engine::BuildEntry* main = scenes.List() ? scenes.List()->At(0) : nullptr;
        errors.empty() && parts_->settings && (!main || main->name != parts_->settings->mainScene))
        errors.push_back("settings.json: mainScene \"" + parts_->settings->mainScene +
                         "\" is not the build list's scene 0");
    if (errors.empty() && !options_.level.empty()) {
        // A level author's file: played as if it were the level after the last numbered one.
        engine::PreparedContent level = game::PrepareLevelFile(scenes.Loader(), options_.level);
        errors = level.errors;
        if (level.Ok())
            parts_->world.RequestScene({options_.level, scenes.NumberedSceneCount(), level.build}, false);
    } else if (errors.empty()) {
        const engine::BuildEntry* entry = StartEntry();
        if (!entry)
            errors.push_back("no scene \"" + options_.scene + "\" in the build list");
        else // by name: loaded at the end of the first frame, which shows it (by index, a frame later)
            errors = scenes.LoadByName(entry->name);
    }
    for (const auto& line : errors)
        engine::Log::Write(line);
    return errors.empty();
}

void Application::StartVideoService() {
    Parts& parts = *parts_;
    engine::SceneLibrary& scenes = *parts.run.Scenes();
    auto build = [&scenes](engine::World& world) -> engine::Handle<engine::SceneObject> {
        engine::ContentErrors errors;
        const engine::SceneObject* clip = scenes.Loader().LoadTemplate(kVideoClipTemplate, errors);
        for (const auto& line : errors)
            engine::Log::Write(line);
        if (!clip) return {};
        engine::SceneObject& copy = world.Instantiate(*clip);
        world.KeepAcrossLoads(copy);
        return copy;
    };
    parts.video = std::make_unique<engine::LocalRewardedVideo>(
        parts.world, engine::LocalRewardedVideo::ModeNamed(engine::ProcessEnvironment(kVideoVariable)),
        build);
    parts.world.SetService<engine::RewardedVideoService>(parts.video.get());
    parts.world.SetService<engine::LocalRewardedVideo>(parts.video.get());
}

bool Application::StartAutoplay() {
    Parts& parts = *parts_;
    std::filesystem::path file = options_.level;
    if (file.empty()) {
        const engine::BuildEntry* entry = StartEntry();
        if (!entry) {
            engine::Log::Write("autoplay needs a level: give --scene N or --level FILE");
            return false;
        }
        if (!entry->file.ends_with(".level")) {
            engine::Log::Write("autoplay plays level files only, and scene \"", options_.scene, "\" is ",
                               entry->file);
            return false;
        }
        file = ContentFolder() / entry->file;
    }
    std::string text, error;
    std::vector<std::string> errors;
    std::optional<game::LevelDescription> level;
    if (engine::ContentRoot::ReadText(file, text, error))
        level = game::ParseLevel(text, file.string(), errors);
    else
        errors.push_back(error);
    if (!level) {
        for (const auto& line : errors)
            engine::Log::Write(line);
        engine::Log::Write("autoplay plays level files only");
        return false;
    }
    if (options_.seed) level->solution = game::Autoplay::ShuffledSteps(*level, *options_.seed);
    const int sceneIndex =
        options_.level.empty() ? StartEntry()->buildIndex : parts.run.Scenes()->NumberedSceneCount();
    parts.autoplay =
        std::make_unique<game::Autoplay>(parts.world, parts.run.input, std::move(*level), sceneIndex);
    return true;
}

// The path stays empty unless OpenWindow set it for a visible window with rememberWindow on, so
// headless and in-process runs write nothing.
void Application::RememberWindow() const {
    const engine::GlWindow* window = parts_->window.get();
    if (!window || settingsFile_.empty()) return;
    glm::ivec2 size = window->WindowedSize();
    WindowSettings{size.x, size.y, window->IsFullscreen()}.Write(settingsFile_);
}

// Frames keep to the display's refresh rate when the swap does not wait for it (software GL, a
// driver that ignores the swap interval), and a hidden or unfocused window rests, its sound held.
void Application::Pace(std::chrono::steady_clock::time_point frameStart) {
    Parts& parts = *parts_;
    const bool resting = !parts.events->Focused() || !parts.events->Visible();
    if (resting != resting_) {
        resting_ = resting;
        parts.run.Audio().SetPaused(!parts.events->Focused());
    }
    const std::chrono::duration<double> period(
        resting ? kRestingPeriod : 1.0 / static_cast<double>(parts.window->RefreshRate()));
    const auto deadline =
        frameStart + std::chrono::duration_cast<std::chrono::steady_clock::duration>(period);
    // A swap that waited for the display took about a period already; one that did not returns early.
    if (resting || !parts.window->SwapIntervalSet() ||
        std::chrono::steady_clock::now() - frameStart < period * 0.8)
        std::this_thread::sleep_until(deadline);
}

// When Start fails, Finish is skipped, so no quit notice is sent and no window size is saved.
int Application::Run() {
    if (!Start()) return 1;
    // A loop of our own keeps to the display; a host that calls Frame paces it itself.
    while (Frame())
        if (parts_->events && !options_.uncapped) Pace(frameStart_);
    return Finish();
}

// Must be called before Start, which applies the wrapper once while opening the store.
void Application::WrapStore(StoreWrapper wrapper) {
    wrapStore_ = std::move(wrapper);
}

bool Application::Start() {
    Parts& parts = *parts_;
    engine::World& world = parts.world;
    std::filesystem::path dataDir = engine::ResolveDataDirectory(options_.dataDir, kDataFolder);
    std::unique_ptr<engine::StoreBackend> backend =
        std::make_unique<engine::SqliteStore>(engine::StoreFile(dataDir), kStoreMark);
    if (wrapStore_) backend = wrapStore_(std::move(backend));
    auto store = std::make_unique<engine::KeyValueStore>(std::move(backend), &game::ProgressMerging());
    // A level played from a file is no part of the player's progress: it reads the player's
    // settings and keeps what it writes in memory.
    world.UseStore(options_.level.empty() ? std::move(store) : InMemoryCopy(*store));
    game::MusicPlayer::ClearStartedFlag(world.Store());
    parts.run.screen = engine::Screen{options_.width, options_.height};
    // Each run draws anew (its first track, light colour, entrance and hint); --seed repeats one.
    world.GetRandom().Seed(options_.seed ? *options_.seed : engine::Random::EntropySeed());
    parts.analytics = std::make_unique<engine::Analytics>(dataDir);
    world.SetService<engine::Analytics>(parts.analytics.get());

    world.SetService<engine::WebBrowser>(&parts.browser);

    OpenAudio();
    // The content loads on a thread of its own while the window opens (the GL driver's start is
    // most of a start-up); the window and its renderer touch nothing of the world meanwhile. The
    // page is built without threads: there the two come one after the other.
    if (options_.headless) {
        if (!LoadContent()) return false;
    } else if (!kLoadsAlongside) {
        if (!LoadContent() || !CreateWindow(false)) return false;
        AttachWindow(false);
    } else {
        bool loaded = false;
        std::exception_ptr failure; // what the thread threw, thrown again here as before
        std::thread loading([&] {
            try {
                loaded = LoadContent();
            } catch (...) {
                failure = std::current_exception();
            }
        });
        const bool created = CreateWindow(false);
        loading.join();
        if (failure) std::rethrow_exception(failure);
        if (!created || !loaded) return false;
        AttachWindow(false);
    }
    if (options_.autoplay && !StartAutoplay()) return false;
    if (onStart) onStart(world, parts.run.input);

    // Frames counted by the caller run on the fixed clock, so that they show the same game each time.
    fixedClock_ = options_.headless || options_.frames.has_value();
    // Autoplay runs until it ends, which it always does; a plain headless run stops by itself.
    frames_ = options_.frames                           ? options_.frames
              : options_.headless && !options_.autoplay ? std::optional<long>(kHeadlessDefaultFrames)
                                                        : std::nullopt;
    if (frames_) figures_.frameMs.reserve(static_cast<std::size_t>(std::min(*frames_, kMostTimings)));
    last_ = std::chrono::steady_clock::now();
    return true;
}

// The sounds, the content's types and scenes, the settings and the first scene's request.
bool Application::LoadContent() {
    Parts& parts = *parts_;
    engine::World& world = parts.world;
    const std::filesystem::path content = ContentFolder();
    engine::SoundLibrary& sounds = parts.context.Sounds();
    if (!sounds.Load(content / "sounds", parts.run.Audio().Format()))
        for (const auto& line : sounds.Errors())
            engine::Log::Write(line);
    game::Install(parts.context);
    engine::SceneLibrary& scenes = parts.run.OpenContent(parts.context, content);
    world.SetService<engine::SceneLibrary>(&scenes);
    parts.numberedScenes = std::make_unique<BuildListScenes>(scenes);
    world.SetService<game::NumberedScenes>(parts.numberedScenes.get());
    parts.generatedPlay.makeDaily = [&scenes](std::chrono::year_month_day day) {
        return MakeDaily(scenes.Loader(), day);
    };
    world.SetService<game::GeneratedPlay>(&parts.generatedPlay);
    std::string settingsError;
    parts.settings = engine::BuildSettings::Load(content / "settings.json", settingsError);
    if (!parts.settings) engine::Log::Write(settingsError);
    world.SetService<engine::BuildSettings>(parts.settings ? &*parts.settings : nullptr);
    StartVideoService();
    return StartFirstScene();
}

bool Application::Frame() {
    Parts& parts = *parts_;
    engine::World& world = parts.world;
    if (frames_ && frame_ >= *frames_) return false;
    if (parts.events) {
        parts.events->Pump();
        if (parts.events->QuitRequested()) return false;
        if (parts.events->Exposed()) parts.sceneRenderer->RedrawNext();
    }
    const bool lastFrame = frames_ && frame_ + 1 == *frames_;
    if (lastFrame && !options_.screenshot.empty()) {
        if (!parts.sceneRenderer && !OpenWindow(true)) {
            failed_ = true;
            return false;
        }
        parts.sceneRenderer->RequestScreenshot(options_.screenshot);
        screenshotAsked_ = true;
    }
    if (!solvedShotTaken_ && parts.autoplay && parts.autoplay->Solved() && !options_.solvedShot.empty()) {
        if (!parts.sceneRenderer && !OpenWindow(true)) {
            failed_ = true;
            return false;
        }
        parts.sceneRenderer->RequestScreenshot(options_.solvedShot);
        solvedShotTaken_ = true;
    }
    auto now = std::chrono::steady_clock::now();
    float elapsed = std::chrono::duration<float>(now - last_).count();
    last_ = now;
    frameStart_ = now;
    world.Step(fixedClock_ ? kFixedFrame : FrameStep(elapsed, resting_));
    double spent = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - now).count();
    if (frame_ == 0)
        figures_.startupMs =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - created_).count();
    else if (figures_.frameMs.size() < figures_.frameMs.capacity())
        figures_.frameMs.push_back(spent);
    ++frame_;
    if (world.QuitRequested()) return false;
    return !(parts.autoplay && parts.autoplay->Result());
}

// Without autoplay the code is 0, or 1 if a window or screenshot failed. With autoplay it is 0 for
// solved, 1 for not solved and 2 when the run stopped before a result.
int Application::Finish() {
    Parts& parts = *parts_;
    if (failed_) return 1;
    if (!options_.screenshot.empty() && !screenshotAsked_) {
        // No counted last frame (no --frames, --frames 0, or the run ended first): the frame the
        // run ends on is the one written.
        if (!parts.sceneRenderer && !OpenWindow(true)) return 1;
        parts.sceneRenderer->RequestScreenshot(options_.screenshot);
        // Draws the requested picture without moving game time on.
        parts.world.Step(0.0f);
    }
    parts.world.NotifyApplicationQuit();
    RememberWindow();
    if (parts.autoplay) {
        std::optional<bool> solved = parts.autoplay->Result();
        if (!solved) {
            if (frames_)
                engine::Log::Write("autoplay: the ", *frames_,
                                   " frames of --frames ran out before the level was played to its end");
            else
                engine::Log::Write("autoplay: the game was closed before the level was played to its end");
            return 2;
        }
        if (!*solved) engine::Log::Write("autoplay: the level was not solved by its recorded solution");
        return *solved ? 0 : 1;
    }
    return parts.sceneRenderer && parts.sceneRenderer->ScreenshotFailed() ? 1 : 0;
}

} // namespace app
