#pragma once
// The graphics facts of the current GL context, for SystemInfo: name, vendor, version,
// interface, memory, threading and shader level. Built into every backend that draws with the
// GL renderer (the desktop's SDL one and the web's WebGL 2).
#include <string_view>

#include "engine/platform/SystemInfo.h"

namespace Engine {

class GlGraphicsInfo {
public:
    // Call with the context current. Memory comes from the first of GL_NVX_gpu_memory_info
    // (dedicated memory), GLX_MESA_query_renderer (video memory; desktop X11 only) and
    // GL_ATI_meminfo (free texture memory) the driver offers; a software renderer without them
    // draws in system memory, so it reports the system's memory; otherwise 0.
    static GraphicsInfo Read(bool gles);

    // The shader level of a GLSL version text: "4.50 NVIDIA" -> 45, "OpenGL ES GLSL ES 3.20"
    // -> 32; 0 when the text holds no version.
    static int ShaderLevelOf(std::string_view glslVersion);
    // True for Mesa's llvmpipe and softpipe and Google's SwiftShader.
    static bool IsSoftwareRenderer(std::string_view deviceName);
};

}  // namespace Engine
