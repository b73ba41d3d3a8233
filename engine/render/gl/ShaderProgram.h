#pragma once

#include <cstdint>
#include <string>

#include "engine/render/gl/GlSurface.h"

namespace engine {

// A linked GL program from GLSL bodies written to compile both as "330 core" and "300 es";
// the version line and precision are added here.
class ShaderProgram {
public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // False with the compiler's or linker's log in `error`. `defines` goes after the version line
    // (variants of one body, such as "#define DISSOLVE\n").
    bool Build(GlApi api, const char* vertexBody, const char* fragmentBody, std::string* error,
               const char* defines = "");
    void Use() const;
    int Uniform(const char* name) const;

private:
    uint32_t program_ = 0;
};

} // namespace engine
