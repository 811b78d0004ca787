#include "engine/platform/sdl/GlGraphicsInfo.h"

#include <epoxy/gl.h>

#include <cctype>
#include <cstdlib>
#include <string>

#ifndef __EMSCRIPTEN__
#include <SDL.h>
#endif

namespace Engine {

namespace {

// The extensions' query names (not in every GL header).
constexpr GLenum kNvxDedicatedVidmem = 0x9047;    // GL_GPU_MEMORY_INFO_DEDICATED_VIDMEM_NVX
constexpr GLenum kAtiTextureFreeMemory = 0x87FC;  // GL_TEXTURE_FREE_MEMORY_ATI

std::string GlString(GLenum name) {
    const GLubyte* s = glGetString(name);
    return s ? reinterpret_cast<const char*>(s) : "";
}

#ifndef __EMSCRIPTEN__
// glXQueryCurrentRendererIntegerMESA, looked up through SDL so that runs on EGL (the offscreen
// driver, Wayland) never load GLX; with no GLX context current it answers false.
using QueryRendererInteger = int (*)(int attribute, unsigned int* value);
constexpr int kGlxRendererVideoMemory = 0x8187;  // GLX_RENDERER_VIDEO_MEMORY_MESA

int GlxVideoMemoryMB() {
    const char* video = SDL_GetCurrentVideoDriver();
    if (!video || std::string_view(video) != "x11") return 0;
    auto query = reinterpret_cast<QueryRendererInteger>(
        SDL_GL_GetProcAddress("glXQueryCurrentRendererIntegerMESA"));
    unsigned int mb = 0;
    return query && query(kGlxRendererVideoMemory, &mb) ? static_cast<int>(mb) : 0;
}
#else
int GlxVideoMemoryMB() { return 0; }
#endif

int GraphicsMemoryMB(const std::string& deviceName, std::string& source) {
    if (epoxy_has_gl_extension("GL_NVX_gpu_memory_info")) {
        GLint kb = 0;
        glGetIntegerv(kNvxDedicatedVidmem, &kb);
        if (glGetError() == GL_NO_ERROR && kb > 0) {
            source = "GL_NVX_gpu_memory_info";
            return kb / 1024;
        }
    }
    if (const int mb = GlxVideoMemoryMB(); mb > 0) {
        source = "GLX_MESA_query_renderer";
        return mb;
    }
    if (epoxy_has_gl_extension("GL_ATI_meminfo")) {
        GLint kb[4] = {};
        glGetIntegerv(kAtiTextureFreeMemory, kb);
        if (glGetError() == GL_NO_ERROR && kb[0] > 0) {
            source = "GL_ATI_meminfo (free)";
            return kb[0] / 1024;
        }
    }
    if (GlGraphicsInfo::IsSoftwareRenderer(deviceName) && SystemInfo::systemMemorySize() > 0) {
        source = "system memory (software renderer)";
        return SystemInfo::systemMemorySize();
    }
    source.clear();
    return 0;
}

// llvmpipe rasterises on LP_NUM_THREADS threads of its own (default: one per processor); 0
// draws on the calling thread.
bool DrawsOnThreads(const std::string& deviceName) {
    if (deviceName.find("llvmpipe") == std::string::npos) return false;
    const char* threads = std::getenv("LP_NUM_THREADS");
    if (threads && *threads) return std::atoi(threads) > 0;
    return SystemInfo::processorCount() > 1;
}

}  // namespace

GraphicsInfo GlGraphicsInfo::Read(bool gles) {
    GraphicsInfo info;
    info.deviceName = GlString(GL_RENDERER);
    info.deviceVendor = GlString(GL_VENDOR);
    info.deviceType = gles ? GraphicsDeviceType::OpenGLES3 : GraphicsDeviceType::OpenGLCore;
    // ES version texts start with "OpenGL ES" already.
    info.deviceVersion = (gles ? "" : "OpenGL ") + GlString(GL_VERSION);
    info.shaderLevel = ShaderLevelOf(GlString(GL_SHADING_LANGUAGE_VERSION));
    if (info.shaderLevel == 0) {
        GLint major = 3, minor = 0;
        glGetIntegerv(GL_MAJOR_VERSION, &major);
        glGetIntegerv(GL_MINOR_VERSION, &minor);
        info.shaderLevel = major * 10 + minor;
    }
    info.memorySize = GraphicsMemoryMB(info.deviceName, info.memorySource);
    info.multiThreaded = DrawsOnThreads(info.deviceName);
    // A query the driver refused leaves no error behind for the renderer's own checks.
    while (glGetError() != GL_NO_ERROR) {
    }
    return info;
}

int GlGraphicsInfo::ShaderLevelOf(std::string_view text) {
    const auto digit = [&](std::size_t k) {
        return std::isdigit(static_cast<unsigned char>(text[k])) != 0;
    };
    // The first "<digit>.<digit>" that is not the tail of a longer number.
    for (std::size_t i = 0; i + 2 < text.size(); ++i)
        if (digit(i) && text[i + 1] == '.' && digit(i + 2) && (i == 0 || !digit(i - 1)))
            return (text[i] - '0') * 10 + (text[i + 2] - '0');
    return 0;
}

bool GlGraphicsInfo::IsSoftwareRenderer(std::string_view deviceName) {
    for (std::string_view soft : {"llvmpipe", "softpipe", "SwiftShader"})
        if (deviceName.find(soft) != std::string_view::npos) return true;
    return false;
}

}  // namespace Engine
