#include <cstdio>
#include <iostream>

#include "app/Application.h"
#include "app/CommandLine.h"
#include "app/ContentFolder.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/core/Log.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/scene/CheckContentFiles.h"
#include "engine/scene/ContentAssets.h"
#include "engine/scene/EngineTypes.h"
#include "engine/store/DataDirectory.h"
#include "engine/store/StoreDump.h"
#include "game/GameTypes.h"
#include "game/level/LevelScene.h"

int main(int argc, char** argv) {
    engine::Log::SetApplicationName("prism-relay");
    std::string error;
    std::optional<app::Options> options = app::ParseCommandLine(argc, argv, error);
    if (!options) {
        engine::Log::Write(error);
        std::fprintf(stderr, "\n%s", app::Usage());
        return 2;
    }
    if (options->help) {
        std::fputs(app::Usage(), stdout);
        return 0;
    }
    if (options->version) {
        std::printf("prism-relay %s\n", PRISM_VERSION);
        return 0;
    }
    if (!options->check.empty()) {
        // Content is checked with the same types and assets a run has.
        engine::SoundLibrary sounds;
        sounds.Load(app::ContentFolder() / "sounds", {});
        engine::MaterialLibrary materials;
        engine::RegisterContentAssets(sounds, materials);
        engine::RegisterEngineTypes();
        game::RegisterGameTypes();
        game::RegisterLevelLoader();
        return engine::CheckContentFiles(options->check, std::cout, std::cerr);
    }
    if (options->storeDump)
        return engine::DumpStore(engine::ResolveDataDirectory(options->dataDir), std::cout, std::cerr);
    return app::Application(*options).Run();
}
