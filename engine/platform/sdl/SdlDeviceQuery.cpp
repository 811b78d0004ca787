#include "engine/platform/sdl/SdlDeviceQuery.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <epoxy/gl.h>

#include <cctype>
#include <cstdlib>

namespace Engine {

namespace {

std::string GlString(GLenum name) {
    const GLubyte* s = glGetString(name);
    return s ? reinterpret_cast<const char*>(s) : "";
}

// glXQueryCurrentRendererIntegerMESA, looked up through SDL so that runs on EGL (the offscreen
// driver, Wayland) never load GLX; with no GLX context current it answers false.
using QueryRendererInteger = int (*)(int attribute, unsigned int* value);
constexpr int kGlxRendererVideoMemory = 0x8187;

int GraphicsMemoryMB(const std::string& deviceName, std::string& source) {
    if (epoxy_has_gl_extension("GL_NVX_gpu_memory_info")) {
        GLint kb = 0;
        glGetIntegerv(GL_GPU_MEMORY_INFO_DEDICATED_VIDMEM_NVX, &kb);
        if (glGetError() == GL_NO_ERROR && kb > 0) {
            source = "GL_NVX_gpu_memory_info";
            return kb / 1024;
        }
    }
    const char* video = SDL_GetCurrentVideoDriver();
    if (video && std::string_view(video) == "x11") {
        auto query = reinterpret_cast<QueryRendererInteger>(
            SDL_GL_GetProcAddress("glXQueryCurrentRendererIntegerMESA"));
        unsigned int mb = 0;
        if (query && query(kGlxRendererVideoMemory, &mb) && mb > 0) {
            source = "GLX_MESA_query_renderer";
            return static_cast<int>(mb);
        }
    }
    if (epoxy_has_gl_extension("GL_ATI_meminfo")) {
        GLint kb[4] = {};
        glGetIntegerv(GL_TEXTURE_FREE_MEMORY_ATI, kb);
        if (glGetError() == GL_NO_ERROR && kb[0] > 0) {
            source = "GL_ATI_meminfo (free)";
            return kb[0] / 1024;
        }
    }
    if (SdlDeviceQuery::IsSoftwareRenderer(deviceName)) {
        source = "system memory (software renderer)";
        return SDL_GetSystemRAM();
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
    return SDL_GetCPUCount() > 1;
}

std::string AudioDevice() {
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0 || Mix_QuerySpec(&frequency, &format, &channels) == 0)
        return {};
    std::string name;
    char* deviceName = nullptr;
    SDL_AudioSpec spec{};
    if (SDL_GetDefaultAudioInfo(&deviceName, &spec, 0) == 0 && deviceName) name = deviceName;
    SDL_free(deviceName);
    if (name.empty()) name = "Default device";
    const char* driver = SDL_GetCurrentAudioDriver();
    name += " (";
    if (driver) name += std::string(driver) + ", ";
    name += std::to_string(frequency) + " Hz, " + std::to_string(channels) +
            (channels == 1 ? " channel)" : " channels)");
    return name;
}

PowerState FromSdl(SDL_PowerState state) {
    switch (state) {
        case SDL_POWERSTATE_ON_BATTERY:
            return PowerState::OnBattery;
        case SDL_POWERSTATE_NO_BATTERY:
            return PowerState::NoBattery;
        case SDL_POWERSTATE_CHARGING:
            return PowerState::Charging;
        case SDL_POWERSTATE_CHARGED:
            return PowerState::Charged;
        default:
            return PowerState::Unknown;
    }
}

}  // namespace

DeviceFacts SdlDeviceQuery::Read() const {
    DeviceFacts f = DeviceQuery::Read();
    f.deviceType = DeviceTypeOf(SDL_GetPlatform(), SDL_IsTablet() == SDL_TRUE);
    if (const int cpus = SDL_GetCPUCount(); cpus > 0) f.processorCount = cpus;
    if (const int ram = SDL_GetSystemRAM(); ram > 0) f.systemMemorySize = ram;
    f.audioDevice = AudioDevice();
    int seconds = -1, percent = -1;
    f.powerState = FromSdl(SDL_GetPowerInfo(&seconds, &percent));
    f.batterySecondsLeft = seconds;
    f.batteryPercent = percent;
    return f;
}

GraphicsInfo SdlDeviceQuery::ReadGraphicsInfo(bool gles) {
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
    while (glGetError() != GL_NO_ERROR) {
    }
    return info;
}

int SdlDeviceQuery::ShaderLevelOf(std::string_view text) {
    // The first "<digit>.<digit>" in the text.
    for (std::size_t i = 0; i + 2 < text.size(); ++i) {
        const auto digit = [&](std::size_t k) {
            return std::isdigit(static_cast<unsigned char>(text[k])) != 0;
        };
        if (digit(i) && text[i + 1] == '.' && digit(i + 2) && (i == 0 || !digit(i - 1)))
            return (text[i] - '0') * 10 + (text[i + 2] - '0');
    }
    return 0;
}

DeviceType SdlDeviceQuery::DeviceTypeOf(std::string_view platform, bool tablet) {
    if (tablet || platform == "Android" || platform == "iOS") return DeviceType::Handheld;
    for (std::string_view desktop : {"Linux", "Windows", "Mac OS X", "FreeBSD", "OpenBSD", "NetBSD",
                                     "Chrome OS", "Haiku", "Solaris"})
        if (platform == desktop) return DeviceType::Desktop;
    return DeviceType::Unknown;
}

bool SdlDeviceQuery::IsSoftwareRenderer(std::string_view deviceName) {
    for (std::string_view soft : {"llvmpipe", "softpipe", "SwiftShader"})
        if (deviceName.find(soft) != std::string_view::npos) return true;
    return false;
}

}  // namespace Engine
