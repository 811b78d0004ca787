#pragma once
// The device facts of SDL runs: the portable ones (DeviceQuery) with the device kind, the sound
// device and the battery as SDL reports them, and the graphics facts of the GL context the
// renderer draws with.
#include <string>
#include <string_view>

#include "engine/platform/DeviceQuery.h"

namespace Engine {

class SdlDeviceQuery : public DeviceQuery {
public:
    DeviceFacts Read() const override;

    // Name, vendor, version, interface, memory, threading and shader level of the current GL
    // context (call it with the context current). Memory comes from the first of
    // GL_NVX_gpu_memory_info (dedicated memory), GLX_MESA_query_renderer (video memory) and
    // GL_ATI_meminfo (free texture memory) the driver offers; a software renderer without
    // them draws in system memory, so it reports the system's memory.
    static GraphicsInfo ReadGraphicsInfo(bool gles);

    // The shader level of a GLSL version text: "4.50 NVIDIA" -> 45, "OpenGL ES GLSL ES 3.20"
    // -> 32; 0 when the text holds no version.
    static int ShaderLevelOf(std::string_view glslVersion);
    // The device kind of an SDL platform name ("Android", "iOS", "Linux" ...) and tablet flag.
    static DeviceType DeviceTypeOf(std::string_view platform, bool tablet);
    // True for Mesa's llvmpipe and softpipe and Google's SwiftShader.
    static bool IsSoftwareRenderer(std::string_view deviceName);
};

}  // namespace Engine
