/*
 * Forks an Xvfb child, polls for its socket file before publishing the display name, and stops and
 * reaps the child on destruction.
 */
#pragma once
// A virtual X server (1280x720 unless a larger screen is asked for) for as long as it lives; empty
// display() when none started.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace bench {

class VirtualDisplay {
public:
    explicit VirtualDisplay(const char* screen = "1280x720x24") {
        // Keeps the number within 60 to 359: process id 1234 gives 60 + 34, display ":94".
        const std::string number = std::to_string(60 + getpid() % 300);
        server_ = fork();
        if (server_ == 0) {
            const int quiet = open("/dev/null", O_WRONLY);
            dup2(quiet, 1), dup2(quiet, 2);
            execlp("Xvfb", "Xvfb", (":" + number).c_str(), "-screen", "0", screen, "-nolisten", "tcp",
                   static_cast<char*>(nullptr));
            // Reached only if execlp fails; _exit skips the exit handlers and stdio buffers copied
            // from the parent.
            _exit(127);
        }
        // Waits about five seconds at most, and not at all after a failed fork.
        for (int i = 0; i < 100 && server_ > 0; ++i) {
            if (std::filesystem::exists("/tmp/.X11-unix/X" + number)) {
                display_ = ":" + number;
                break;
            }
            usleep(50000);
        }
    }
    ~VirtualDisplay() {
        // After a failed fork the id is -1, which kill would take as every process it may signal.
        if (server_ <= 0) return;
        kill(server_, SIGTERM);
        waitpid(server_, nullptr, 0);
    }
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;
    const std::string& display() const { return display_; }

private:
    pid_t server_ = -1;
    std::string display_;
};

} // namespace bench
