#include <csignal>
#include <cstdio>
#include <iostream>

#include "app/Application.h"
#include "app/CommandLine.h"
#include "app/ContentFolder.h"
#include "app/EndProcess.h"
#include "app/Gallery.h"
#include "app/Identity.h"
#include "engine/content/ContentRoot.h"
#include "engine/core/Log.h"
#include "engine/scene/BuildList.h"
#include "engine/scene/CheckContentFiles.h"
#include "engine/scene/RunContext.h"
#include "engine/store/DataDirectory.h"
#include "engine/store/sqlite/StoreDump.h"
#include "game/Install.h"

namespace {

// The names --scene takes, from the build list of the content the game would run.
void PrintSceneNames() {
    engine::ContentRoot root(app::ContentFolder());
    engine::ContentErrors errors;
    std::optional<engine::BuildList> list = engine::BuildList::Read(root, "build.json", errors);
    if (!list) return;
    std::printf("\nscenes (--scene NAME, or N for a numbered one):\n");
    for (const engine::BuildEntry& entry : list->Entries()) {
        if (entry.buildIndex >= 0)
            std::printf("  %-3d %s\n", entry.buildIndex, entry.name.c_str());
        else
            std::printf("      %s\n", entry.name.c_str());
    }
}

} // namespace

int main(int argc, char** argv) {
    engine::Log::SetApplicationName(app::kName);
    // A limit on file sizes must fail a save, which the store reports, not end the game.
    std::signal(SIGXFSZ, SIG_IGN);
    std::string error;
    std::optional<app::Options> options = app::ParseCommandLine(argc, argv, error);
    if (!options) {
        engine::Log::Write(error);
        std::fprintf(stderr, "\n%s", app::Usage());
        return 2;
    }
    if (options->help) {
        std::fputs(app::Usage(), stdout);
        std::printf("\n%s", app::KeysHelp());
        PrintSceneNames();
        return 0;
    }
    if (options->version) {
        std::printf("prism-relay %s\n", PRISM_VERSION);
        return 0;
    }
    if (!options->check.empty()) {
        // Content is checked with the same types and assets a run has.
        engine::RunContext context;
        context.Sounds().Load(app::ContentFolder() / "sounds", {});
        game::Install(context);
        return engine::CheckContentFiles(context, options->check, std::cout, std::cerr, app::ContentFolder());
    }
    if (options->storeDump)
        return engine::DumpStore(engine::ResolveDataDirectory(options->dataDir, app::kDataFolder),
                                 app::kStoreMark, std::cout, std::cerr);
    if (!options->gallery.empty()) return app::RunGallery(options->gallery);
    // The run is not taken down: the process ends with it (app/EndProcess.h).
    static app::Application* const run = new app::Application(*options);
    app::EndProcess(run->Run());
}
