// The game in a browser page: the page calls back once per animation frame instead of a loop, the
// store lives on IndexedDB (mounted and read by the page before main), a frame is drawn only when
// it shows something new, and the page hands on the browser's Back and the tab's closing. A few
// read-only queries let the page's own tests find where to touch and what is shown.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Application.h"
#include "app/CommandLine.h"
#include "app/ContentFolder.h"
#include "app/Identity.h"
#include "app/web/PageFullScreen.h"
#include "app/web/SyncedStore.h"
#include "engine/content/ContentRoot.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/gl/SceneRenderer.h"
#include "engine/scene/BuildList.h"
#include "engine/scene/SceneLibrary.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ShownButton.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/control/LevelController.h"
#include "game/level/LevelScene.h"
#include "game/menu/Language.h"
#include "game/menu/MainMenu.h"
#include "game/presentation/MusicPlayer.h"
#include "game/rules/LevelFile.h"

namespace {

// The run lives as long as the page: the browser ends it by closing the tab.
app::Application* running = nullptr;
app::PageFullScreen fullScreen;
std::string answer;

void Frame() {
    if (running->Frame()) return;
    // The page's tests read how the run ended, as the desktop's would read its exit status; a
    // page cannot close its tab, so it says the tab may be closed.
    EM_ASM(
        {
            Module.prismExitCode = $0;
            Module.prismFinished();
        },
        running->Finish());
    emscripten_cancel_main_loop();
}

// The game reads the first language of LANGUAGE, and the page sets only LANG, to the browser's
// first language: so the browser's languages are walked in its order of preference, and the first
// one the game has a version in is the one it reads.
void UseBrowserLanguage() {
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (!locales) return;
    for (const SDL_Locale* locale = locales; locale->language; ++locale) {
        const std::string code = locale->language;
        if (code == "en" || game::ChooseLanguage(code) != game::Language::English) {
            setenv("LANGUAGE", code.c_str(), 1);
            break;
        }
    }
    SDL_free(locales);
}

// A point in drawable pixels from the bottom, as CSS pixels from the page's top-left corner (the
// page's notice may push the canvas down).
std::string PagePoint(glm::vec2 point) {
    const engine::Screen* screen = running->GetWorld().GetService<engine::Screen>();
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight);
    const double left = EM_ASM_DOUBLE({ return Module.canvas.getBoundingClientRect().left; });
    const double top = EM_ASM_DOUBLE({ return Module.canvas.getBoundingClientRect().top; });
    const glm::vec2 size = screen ? glm::vec2(screen->width, screen->height) : glm::vec2(1.0f);
    const double x = left + point.x / size.x * cssWidth;
    const double y = top + (size.y - point.y) / size.y * cssHeight;
    return "[" + std::to_string(x) + "," + std::to_string(y) + "]";
}

// The level controller or the main menu of the scene running, on the main camera or anywhere.
template <class Type> Type* SceneComponent() {
    Type* found = nullptr;
    running->GetWorld().ForEachObject([&found](engine::SceneObject& object) {
        if (!found && object.ActiveInHierarchy()) found = object.GetComponent<Type>();
    });
    return found;
}

// The object found by `path`: a name, then the names of children under it, split by "/"
// ("level_1/State").
engine::SceneObject* Find(std::string_view path) {
    std::size_t slash = path.find('/');
    engine::SceneObject* object = running->GetWorld().Find(path.substr(0, slash));
    while (object && slash != std::string_view::npos) {
        path.remove_prefix(slash + 1);
        slash = path.find('/');
        object = object->FindChild(path.substr(0, slash));
    }
    return object;
}

std::string ObjectShown(std::string_view name) {
    engine::SceneObject* object = Find(name);
    return object && object->ActiveInHierarchy() ? "true" : "false";
}

// What the object `name` reads, as a JSON string; null without that object or text.
std::string ObjectText(std::string_view name) {
    engine::SceneObject* object = Find(name);
    const auto* label = object ? object->GetComponent<engine::Text>() : nullptr;
    return label ? nlohmann::json(label->text).dump() : "null";
}

// Where the point `offset` away from the object `name` shows; null without that object.
std::string ObjectPoint(std::string_view name, glm::vec3 offset) {
    engine::World& world = running->GetWorld();
    engine::SceneObject* object = world.Find(name);
    const engine::Camera* camera = engine::Camera::Main(world);
    const auto* screen = world.GetService<engine::Screen>();
    if (!object || !camera || !screen) return "null";
    return PagePoint(glm::vec2(camera->WorldToScreenPoint(object->Position() + offset, *screen)));
}

// Where the shown, usable button bound to `operation` is; null when none is.
std::string ControlPoint(std::string_view operation) {
    engine::World& world = running->GetWorld();
    const auto* screen = world.GetService<engine::Screen>();
    const engine::Button* button = engine::ShownButton(world, operation);
    const auto* rect = button ? button->Owner().GetComponent<engine::RectTransform>() : nullptr;
    if (!rect || !screen) return "null";
    const engine::UiRectangle placed = rect->ScreenRect(*screen);
    return PagePoint((placed.min + placed.max) * 0.5f);
}

// Where the widget at `path` shows, as [left, top, right, bottom] in page CSS pixels; null when it
// is not shown.
std::string WidgetRect(engine::SceneObject* object) {
    const auto* screen = running->GetWorld().GetService<engine::Screen>();
    const auto* rect = object ? object->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect || !screen || !object->ActiveInHierarchy()) return "null";
    const engine::UiRectangle placed = rect->ScreenRect(*screen);
    const std::string low = PagePoint({placed.min.x, placed.max.y}),
                      high = PagePoint({placed.max.x, placed.min.y});
    return "[" + low.substr(1, low.size() - 2) + "," + high.substr(1, high.size() - 2) + "]";
}

// Every shown control and text of the screen in the order they are drawn (canvases by their sort
// order, each widget before its children), for the layout test: [{name, kind, rect,
// interactable, text}], kind "button", "toggle" or "text".
std::string Layout() {
    std::vector<engine::SceneObject*> canvases;
    running->GetWorld().ForEachObject([&canvases](engine::SceneObject& object) {
        if (object.ActiveInHierarchy() && object.GetComponent<engine::Canvas>()) canvases.push_back(&object);
    });
    std::stable_sort(canvases.begin(), canvases.end(), [](engine::SceneObject* a, engine::SceneObject* b) {
        return a->GetComponent<engine::Canvas>()->sortOrder < b->GetComponent<engine::Canvas>()->sortOrder;
    });
    nlohmann::json widgets = nlohmann::json::array();
    auto visit = [&widgets](auto& self, engine::SceneObject& object) -> void {
        if (!object.ActiveInHierarchy()) return;
        const auto* button = object.GetComponent<engine::Button>();
        const auto* toggle = object.GetComponent<engine::Toggle>();
        const auto* label = object.GetComponent<engine::Text>();
        const char* kind = button                                              ? "button"
                           : toggle                                            ? "toggle"
                           : label && label->Enabled() && !label->text.empty() ? "text"
                                                                               : nullptr;
        if (kind && object.GetComponent<engine::RectTransform>())
            widgets.push_back(
                {{"name", object.GetName()},
                 {"kind", kind},
                 {"rect", nlohmann::json::parse(WidgetRect(&object))},
                 {"interactable", button ? button->interactable : toggle && toggle->interactable},
                 {"text", label ? label->text : ""}});
        for (std::size_t i = 0; i < object.ChildCount(); ++i)
            self(self, object.Child(i));
    };
    for (engine::SceneObject* canvas : canvases)
        for (std::size_t i = 0; i < canvas->ChildCount(); ++i)
            visit(visit, canvas->Child(i));
    return widgets.dump();
}

// The recorded solution of the build list's scene `name` as page points: [[from, to], ...], a tap
// having from == to. Pieces are picked up at their own height, as the autoplay does.
std::string SolutionPoints(std::string_view name) {
    engine::World& world = running->GetWorld();
    const auto* library = world.GetService<engine::SceneLibrary>();
    const engine::Camera* camera = engine::Camera::Main(world);
    const auto* screen = world.GetService<engine::Screen>();
    const engine::BuildEntry* entry = library && library->List() ? library->List()->Find(name) : nullptr;
    std::string text, error;
    std::vector<std::string> errors;
    if (!entry || !camera || !screen ||
        !engine::ContentRoot::ReadText(app::ContentFolder() / entry->file, text, error))
        return "null";
    std::optional<game::LevelDescription> level = game::ParseLevel(text, entry->file, errors);
    if (!level) return "null";
    auto point = [&](game::CellPosition cell, bool lifted) {
        glm::vec3 at =
            game::CellCentre(*level, cell) + glm::vec3(0.0f, lifted ? game::kPieceHeight : 0.0f, 0.0f);
        return PagePoint(glm::vec2(camera->WorldToScreenPoint(at, *screen)));
    };
    std::string steps;
    for (const game::SolutionStep& step : level->solution) {
        const bool tap = step.kind == game::SolutionStep::Kind::Tap;
        steps += (steps.empty() ? "[" : ",[") + point(step.from, !tap) + "," +
                 point(tap ? step.from : step.to, !tap) + "]";
    }
    return "[" + steps + "]";
}

} // namespace

// Queries for the page, answered in JSON: "shown PATH", "point NAME DX DY DZ", "control OPERATION",
// "solution SCENE", "text PATH", "store KEY", "float KEY", "rect PATH", "layout" (every shown control and
// text), "drawn" (frames drawn so far); a PATH is a name, or a name and its children's names joined by "/".
// Nothing here changes the game.
extern "C" EMSCRIPTEN_KEEPALIVE const char* prism_query(const char* query) {
    const std::string_view text(query);
    const std::size_t space = text.find(' ');
    const std::string_view verb = text.substr(0, space);
    const std::string_view argument = space == std::string_view::npos ? "" : text.substr(space + 1);
    if (!running)
        answer = "null";
    else if (verb == "shown")
        answer = ObjectShown(argument);
    else if (verb == "point") {
        char name[64] = {};
        glm::vec3 offset(0.0f);
        const std::string arguments(argument);
        answer = std::sscanf(arguments.c_str(), "%63s %f %f %f", name, &offset.x, &offset.y, &offset.z) == 4
                     ? ObjectPoint(name, offset)
                     : "null";
    } else if (verb == "control")
        answer = ControlPoint(argument);
    else if (verb == "solution")
        answer = SolutionPoints(argument);
    else if (verb == "text")
        answer = ObjectText(argument);
    else if (verb == "rect")
        answer = WidgetRect(Find(argument));
    else if (verb == "layout")
        answer = Layout();
    else if (verb == "float")
        answer = nlohmann::json(running->GetWorld().Store().GetFloat(argument)).dump();
    else if (verb == "drawn")
        answer = std::to_string(running->Renderer() ? running->Renderer()->FramesDrawn() : 0);
    else if (verb == "store")
        answer = nlohmann::json(running->GetWorld().Store().GetString(argument)).dump();
    else
        answer = "null";
    return answer.c_str();
}

// The browser's Back: true when the game took it (a panel closed, a level left for the main
// menu); false when there is nothing to go back to and the page may leave.
extern "C" EMSCRIPTEN_KEEPALIVE int prism_back() {
    if (!running) return 0;
    if (auto* level = SceneComponent<game::LevelController>()) {
        level->CloseTopPanelOrLeave();
        return 1;
    }
    auto* menu = SceneComponent<game::MainMenu>();
    return menu && menu->CloseTopPanel() ? 1 : 0;
}

// The tab is closed or put away: the quit step runs (the visit's time is stored) and the page
// copies the store. A tab shown again goes on, and will run the quit step again when it goes.
extern "C" EMSCRIPTEN_KEEPALIVE void prism_quit_step() {
    if (running) running->GetWorld().NotifyApplicationQuit();
}

extern "C" EMSCRIPTEN_KEEPALIVE void prism_resume() {
    if (!running) return;
    running->GetWorld().ResumeAfterQuit();
    game::MusicPlayer::RestoreStartedFlag(running->GetWorld());
}

int main(int argc, char** argv) {
    engine::Log::SetApplicationName(app::kName);
    // The page passes its address's parameters as flags: it takes only those a page can keep.
    app::PageFlags flags = app::SplitPageFlags(std::vector<std::string>(argv + 1, argv + argc));
    if (!flags.refused.empty()) {
        std::string refused;
        for (const std::string& flag : flags.refused)
            refused += (refused.empty() ? "" : ", ") + flag.substr(2);
        engine::Log::Write("the address asks for ", refused,
                           ", which a page does not take; it plays as it would without");
        EM_ASM({ showAddressNotice(UTF8ToString($0)); }, refused.c_str());
    }
    std::vector<char*> taken{argv[0]};
    for (std::string& flag : flags.taken)
        taken.push_back(flag.data());
    std::string error;
    std::optional<app::Options> options =
        app::ParseCommandLine(static_cast<int>(taken.size()), taken.data(), error);
    if (!options) {
        engine::Log::Write(error);
        return 2;
    }
    // The page mounted its IndexedDB file system here and read it back before main.
    if (options->dataDir.empty()) options->dataDir = "/save";
    UseBrowserLanguage();
    running = new app::Application(*options);
    running->WrapStore(
        [](std::unique_ptr<engine::StoreBackend> file) -> std::unique_ptr<engine::StoreBackend> {
            return std::make_unique<app::SyncedStore>(std::move(file));
        });
    if (!running->Start()) return 1;
    running->GetWorld().SetService<engine::FullScreen>(&fullScreen);
    // The run's window draws only frames that show something new; the page's ?redraw=always draws
    // every frame, to measure what that saves.
    engine::SceneRenderer* renderer = running->Renderer();
    if (renderer && EM_ASM_INT({ return Module.prismAlwaysDraw ? 1 : 0; }))
        renderer->DrawOnlyChanges(false, {});
    emscripten_set_main_loop(Frame, 0, false);
    return 0;
}
