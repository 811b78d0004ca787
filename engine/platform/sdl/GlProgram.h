#pragma once
// A linked GLSL program. Sources are written once without a #version line; the header for
// desktop GL 3.3 core or OpenGL ES 3.0 is put in front, so the same shaders serve both.
#include <epoxy/gl.h>

#include <string>
#include <string_view>

namespace Engine {

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // False, with the compiler's log in *error, when a stage fails to compile or link.
    // `defines` goes after the #version line ("#define USE_MAP\n" ...).
    bool Build(std::string_view vertexSource, std::string_view fragmentSource, bool gles,
               std::string* error, std::string_view defines = {});
    GLuint id() const { return program_; }
    // -1 for uniforms the program does not use.
    GLint Uniform(const char* name) const { return glGetUniformLocation(program_, name); }
    void Use() const { glUseProgram(program_); }

    static std::string Header(bool gles);

private:
    GLuint program_ = 0;
};

}  // namespace Engine
