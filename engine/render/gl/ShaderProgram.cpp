/*
 * Turns two GLSL bodies into one linked program, reporting failure through a return value and a
 * log text. Build compiles the vertex stage, then the fragment stage, then links; the first
 * failure ends it. Use and Uniform work on the resulting program, so they belong after a
 * successful Build.
 */
#include "engine/render/gl/ShaderProgram.h"

#include "engine/render/gl/GlHeaders.h"

namespace engine {
namespace {

// The compiler's or linker's message for a shader or program.
template <class GetParameter, class GetLog>
std::string InfoLog(GLuint object, GetParameter getParameter, GetLog getLog) {
    GLint length = 0;
    getParameter(object, GL_INFO_LOG_LENGTH, &length);
    // GL's length counts the closing null and may be 0, so at least one byte is kept for the call
    // to write into.
    std::string log(static_cast<size_t>(length > 0 ? length : 1), '\0');
    getLog(object, length, nullptr, log.data());
    return log;
}

GLuint Compile(GLenum stage, GlApi api, const char* defines, const char* body, std::string* error) {
    const char* header = api == GlApi::Es30
                             ? "#version 300 es\nprecision highp float;\nprecision highp int;\n"
                             : "#version 330 core\n";
    // GL joins the three strings in order. The header must lead, because a version directive has
    // to precede the other code.
    const char* sources[3] = {header, defines, body};
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 3, sources, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        if (error != nullptr) {
            *error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                     " shader: " + InfoLog(shader, glGetShaderiv, glGetShaderInfoLog);
        }
        // Frees the failed shader; 0 is never a valid shader name, so it marks failure for Build.
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

ShaderProgram::~ShaderProgram() {
    if (program_ != 0) {
        glDeleteProgram(program_);
    }
}

bool ShaderProgram::Build(GlApi api, const char* vertexBody, const char* fragmentBody, std::string* error,
                          const char* defines) {
    const GLuint vertex = Compile(GL_VERTEX_SHADER, api, defines, vertexBody, error);
    // Skipped after a vertex error, so that error's message is not overwritten.
    const GLuint fragment = vertex != 0 ? Compile(GL_FRAGMENT_SHADER, api, defines, fragmentBody, error) : 0;
    if (fragment == 0) {
        if (vertex != 0) {
            glDeleteShader(vertex);
        }
        return false;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vertex);
    glAttachShader(program_, fragment);
    glLinkProgram(program_);
    // Attached shaders are only marked here and go away with the program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        if (error != nullptr) {
            *error = "link: " + InfoLog(program_, glGetProgramiv, glGetProgramInfoLog);
        }
        // program_ keeps the unlinked program, which the destructor frees.
        return false;
    }
    return true;
}

void ShaderProgram::Use() const {
    glUseProgram(program_);
}

int ShaderProgram::Uniform(const char* name) const {
    // Gives -1 for a name the linked program does not use; GL ignores uniform writes to -1.
    return glGetUniformLocation(program_, name);
}

} // namespace engine
