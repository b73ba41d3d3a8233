#include "engine/services/WebAddress.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <spawn.h>
#include <sys/wait.h>
#endif

#include <cstring>
#include <string>
#include <thread>

#include "engine/core/Log.h"

extern char** environ;

namespace engine {

namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if ((text[i] | 0x20) != prefix[i]) return false;
    }
    return true;
}

} // namespace

bool IsOpenableWebAddress(std::string_view address) {
    std::string_view rest;
    if (StartsWithNoCase(address, "https://")) {
        rest = address.substr(8);
    } else if (StartsWithNoCase(address, "http://")) {
        rest = address.substr(7);
    } else {
        return false;
    }
    if (rest.empty() || rest.front() == '/' || rest.front() == '?' || rest.front() == '#') return false;
    constexpr std::string_view kShellCharacters = "$`;|&'\"\\<>(){}*!^";
    for (unsigned char c : address) {
        if (c <= ' ' || c >= 0x7F || kShellCharacters.find(static_cast<char>(c)) != std::string_view::npos)
            return false;
    }
    return true;
}

#ifdef __EMSCRIPTEN__
// In a page the browser itself opens the address, in a new tab; there is no launcher to start.
bool OpenWebAddress(std::string_view address, const char*) {
    if (!IsOpenableWebAddress(address)) return false;
    const std::string url(address);
    EM_ASM({ window.open(UTF8ToString($0), '_blank', 'noopener'); }, url.c_str());
    return true;
}
#else
bool OpenWebAddress(std::string_view address, const char* launcher) {
    if (!IsOpenableWebAddress(address)) return false;
    std::string url(address);
    std::string program(launcher);
    char* arguments[] = {program.data(), url.data(), nullptr};
    pid_t child = 0;
    if (int error = posix_spawnp(&child, launcher, nullptr, nullptr, arguments, environ); error != 0) {
        Log::Write("could not start ", launcher, " to open ", url, ": ", std::strerror(error));
        return false;
    }
    // Browsers may keep the launcher running for as long as they are open; only its exit status
    // must not be left behind as a zombie.
    std::thread([child] { waitpid(child, nullptr, 0); }).detach();
    return true;
}

#endif

} // namespace engine
