#pragma once
// One run of the game: the world, its services and backends, and the frame loop.
#include <memory>

#include "app/CommandLine.h"

namespace app {

class Application {
public:
    explicit Application(Options options);
    ~Application();
    // Returns the process exit code.
    int Run();

private:
    struct Parts;
    bool OpenWindow(bool offscreen);
    void OpenAudio();
    bool StartFirstScene();

    Options options_;
    std::unique_ptr<Parts> parts_;
};

} // namespace app
