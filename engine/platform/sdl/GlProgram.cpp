/*
 * Turns a vertex and a fragment source into one linked GL program and owns its handle. Build puts
 * the same header and defines before both sources, compiles each stage, links them, and stores the
 * new program only once linking has succeeded. A failure at any step deletes the objects made on
 * the way and leaves an earlier program in place. Building needs the GL context current.
 */
#include "engine/platform/sdl/GlProgram.h"

#include <vector>

namespace Engine {
namespace {

std::string Log(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // The reported length counts the closing zero, so 0 or 1 means no log; the single zero byte
    // then yields an empty string.
    std::vector<char> text(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
    if (isProgram)
        glGetProgramInfoLog(object, length, nullptr, text.data());
    else
        glGetShaderInfoLog(object, length, nullptr, text.data());
    return text.data();
}

GLuint Compile(GLenum stage, const std::string& source, std::string* error) {
    GLuint s = glCreateShader(stage);
    const char* src = source.c_str();
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        if (error)
            *error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                     " shader: " + Log(s, false);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

GlProgram::~GlProgram() {
    if (program_) glDeleteProgram(program_);
}

std::string GlProgram::Header(bool gles) {
    return gles ? "#version 300 es\nprecision highp float;\nprecision highp int;\n"
                : "#version 330 core\n";
}

bool GlProgram::Build(std::string_view vs, std::string_view fs, bool gles, std::string* error,
                      std::string_view defines) {
    // GLSL wants #version ahead of other code, so the defines follow the header.
    std::string head = Header(gles) + std::string(defines);
    GLuint v = Compile(GL_VERTEX_SHADER, head + std::string(vs), error);
    if (!v) return false;
    GLuint f = Compile(GL_FRAGMENT_SHADER, head + std::string(fs), error);
    if (!f) {
        glDeleteShader(v);
        return false;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    // Detached, the shaders go at once: attached, the GL keeps each one's compiled form for as
    // long as the program lives (on Mesa, a megabyte or two a program), though the linked
    // program no longer needs them.
    glDetachShader(p, v);
    glDetachShader(p, f);
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    // Linking settled this status and the log, so detaching the shaders first changes neither.
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        if (error) *error = "link: " + Log(p, true);
        glDeleteProgram(p);
        return false;
    }
    // Uniform locations taken from the old program must be looked up again.
    if (program_) glDeleteProgram(program_);
    program_ = p;
    return true;
}

}  // namespace Engine
