#include "engine/core/Log.h"

#include <cstdio>

namespace engine {

namespace {

std::string& Name() {
    static std::string name;
    return name;
}

} // namespace

void Log::SetApplicationName(std::string_view name) {
    Name() = name;
}

std::string Log::Line(std::string_view message) {
    std::string line = Name().empty() ? std::string() : Name() + ": ";
    line += message;
    line += '\n';
    return line;
}

void Log::WriteLine(std::string_view message) {
    // One write per line, so that lines from two threads never interleave.
    const std::string line = Line(message);
    std::fwrite(line.data(), 1, line.size(), stderr);
}

} // namespace engine
