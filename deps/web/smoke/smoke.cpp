// Clears a WebGL2 canvas with a colour read from JSON, opens the audio device, renders a glyph with
// FreeType, and counts its runs in an SQLite database on IndexedDB, driven by a coroutine resumed
// once per animation frame as the game's routines are. The outcome is published as
// window.smokeResult for deps/web/check to read.
#include <GLES3/gl3.h>
#include <SDL.h>
#include <SDL_mixer.h>
#include <emscripten.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <sqlite3.h>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include <coroutine>

namespace {

// Holds the coroutine's handle and nothing more: a copy refers to the same frame, and letting a
// Routine go does not destroy that frame.
struct Routine {
    struct promise_type {
        Routine get_return_object() {
            return Routine{std::coroutine_handle<promise_type>::from_promise(*this)};
        }
        // Calling Script() only builds the frame; its body starts at the first resume, which comes
        // from Frame.
        std::suspend_always initial_suspend() noexcept { return {}; }
        // Staying suspended at the end keeps the frame alive, so that Frame can still ask done()
        // on every later call.
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() noexcept { std::terminate(); }
        // The game recycles frames by size; the sized form must reach the promise here too.
        static void* operator new(std::size_t size) { return ::operator new(size); }
        static void operator delete(void* memory, std::size_t size) noexcept {
            ::operator delete(memory, size);
        }
    };
    std::coroutine_handle<promise_type> handle;
};

// Suspends without noting the handle anywhere: control falls back to whoever called resume(), and
// Frame resumes the script through app.script the next time round.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) const noexcept {}
    void await_resume() const noexcept {}
};

// State shared by main, Frame and Script. It has to be global because main returns while the loop
// goes on calling Frame.
struct App {
    SDL_Window* window = nullptr;
    glm::vec3 colour{0.0f};
    nlohmann::json result;
    int frames = 0;
    Routine script{};
};

App app;

// JavaScript state is polled from C++: 1 while an IndexedDB sync is pending, 0 when done, -1 failed.
int SyncState() {
    return EM_ASM_INT({ return Module.syncState; });
}

// With `load` true IndexedDB is read into the file system, with false the files are written back.
// The state becomes 1 before the asynchronous call, so a poll straight afterwards cannot take an
// earlier sync's 0 for this one's.
void StartSync(bool load) {
    EM_ASM(
        {
            Module.syncState = 1;
            FS.syncfs(
                $0, function(error) { Module.syncState = error ? -1 : 0; });
        },
        load);
}

// The first column of the first row, or -1 when the statement does not compile or yields no row.
int QueryInt(sqlite3* db, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    int value = -1;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
        value = sqlite3_column_int(statement, 0);
    // Runs after a failed prepare too: the statement is null then, and finalizing null does
    // nothing.
    sqlite3_finalize(statement);
    return value;
}

Routine Script() {
    EM_ASM({
        FS.mkdir('/save');
        FS.mount(IDBFS, {}, '/save');
    });
    StartSync(true);
    // The callback can only run once C++ has returned to the browser, so waiting must give up the
    // frame; a plain loop here would never end.
    while (SyncState() == 1)
        co_await NextFrame{};
    app.result["loaded"] = SyncState() == 0;

    sqlite3* db = nullptr;
    app.result["open"] = sqlite3_open("/save/smoke.db", &db) == SQLITE_OK;
    char* error = nullptr;
    // Adds one row per run: a fresh database reports 1 run, and the next load reports 2 if the
    // save went through.
    sqlite3_exec(db,
                 "CREATE TABLE IF NOT EXISTS runs(id INTEGER PRIMARY KEY, at REAL);"
                 "INSERT INTO runs(at) VALUES (julianday('now'));",
                 nullptr, nullptr, &error);
    app.result["sqlError"] = error ? error : "";
    // The message belongs to SQLite's allocator; the JSON has its own copy by now.
    sqlite3_free(error);
    app.result["runs"] = QueryInt(db, "SELECT count(*) FROM runs");
    // Closed before the sync, so that the file is no longer in use when it is written back.
    sqlite3_close(db);

    StartSync(false);
    while (SyncState() == 1)
        co_await NextFrame{};
    app.result["saved"] = SyncState() == 0;
    for (int i = 0; i < 10; ++i)
        co_await NextFrame{};
    app.result["frames"] = app.frames;
    std::string text = app.result.dump();
    // The JavaScript runs to its end within this statement, so the pointer into `text` stays valid
    // while it is read.
    EM_ASM({ window.smokeResult = JSON.parse(UTF8ToString($0)); }, text.c_str());
}

void Frame() {
    if (app.frames++ == 0) EM_ASM({ window.smokeFirstFrameMs = performance.now(); });
    glClearColor(app.colour.r, app.colour.g, app.colour.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    // Resuming a finished coroutine is undefined, hence the test; after the script ends only the
    // clearing goes on.
    if (!app.script.handle.done()) app.script.handle.resume();
}

// Each step runs only if the one before it succeeded; any failure leaves the report a JSON null.
nlohmann::json GlyphReport() {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    nlohmann::json report;
    if (FT_Init_FreeType(&library) == 0 && FT_New_Face(library, "/font.ttf", 0, &face) == 0 &&
        FT_Set_Pixel_Sizes(face, 0, 32) == 0 && FT_Load_Char(face, U'Ж', FT_LOAD_RENDER) == 0)
        report = {{"width", face->glyph->bitmap.width}, {"rows", face->glyph->bitmap.rows}};
    // The face goes first, because closing the library destroys the faces it still has.
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
    return report;
}

} // namespace

int main() {
    SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO | SDL_INIT_EVENTS);
    // These attributes count only for windows created after them; ES 3.0 is what WebGL2
    // corresponds to.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    app.window = SDL_CreateWindow("smoke", 0, 0, 320, 240, SDL_WINDOW_OPENGL);
    SDL_GLContext context = app.window ? SDL_GL_CreateContext(app.window) : nullptr;
    app.result["gl"] = context ? reinterpret_cast<const char*>(glGetString(GL_VERSION)) : SDL_GetError();
    app.result["audio"] = Mix_OpenAudio(48000, AUDIO_S16SYS, 2, 1024) == 0 ? "open" : Mix_GetError();
    app.result["glyph"] = GlyphReport();

    auto settings = nlohmann::json::parse(R"({"clear": [0.2, 0.6, 0.9]})");
    app.colour = {settings["clear"][0].get<float>(), settings["clear"][1].get<float>(),
                  settings["clear"][2].get<float>()};
    // Shows whether a C++ exception thrown in the library is caught in this build.
    try {
        (void)nlohmann::json::parse("{broken");
        app.result["exceptions"] = false;
    } catch (const nlohmann::json::parse_error&) {
        app.result["exceptions"] = true;
    }

    // Must come before the loop starts, as Frame uses the handle without testing it for null.
    app.script = Script();
    // A rate of 0 leaves the pace to the browser's animation frames; false lets this call return.
    emscripten_set_main_loop(Frame, 0, false);
    return 0;
}
