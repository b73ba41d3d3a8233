/*
 * Wraps std::getenv so that an unset variable reads as "", just like an empty one.
 */
#include "engine/services/Environment.h"

#include <cstdlib>

namespace engine {

std::string ProcessEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

} // namespace engine
