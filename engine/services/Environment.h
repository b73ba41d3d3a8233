#pragma once
// Reading environment variables through a function, so that what depends on them can be tried
// with a made-up environment.
#include <functional>
#include <string>

namespace engine {

// The value of the named variable, "" when it is not set.
using EnvironmentLookup = std::function<std::string(const char* name)>;

// Looks up the process's own environment.
std::string ProcessEnvironment(const char* name);

} // namespace engine
