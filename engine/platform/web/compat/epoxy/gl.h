// The GL renderer's loader header, for the web build: WebGL 2 is OpenGL ES 3.0 with its entry
// points linked in directly, so there is nothing to load, and the few queries the renderer
// asks of the loader are answered here. Only the web build puts this folder on the include path.
#pragma once
#include <GLES3/gl3.h>

#include <cstring>

// The context's version times ten: WebGL 2 is OpenGL ES 3.0.
inline int epoxy_gl_version() { return 30; }
inline bool epoxy_is_desktop_gl() { return false; }

inline bool epoxy_has_gl_extension(const char* name) {
    GLint count = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &count);
    for (GLint i = 0; i < count; ++i) {
        const auto* ext =
            reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(i)));
        if (ext && std::strcmp(ext, name) == 0) return true;
    }
    return false;
}
