// The device facts of SDL runs: the graphics facts of a real context (desktop GL and GL ES),
// the shader level of GLSL version texts, the device kinds of SDL's platform names, and the
// sound device as the open mixer has it.
#include <SDL.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioBackend.h"
#include "engine/platform/sdl/GlGraphicsInfo.h"
#include "engine/platform/sdl/SdlAudio.h"
#include "engine/platform/sdl/SdlDeviceQuery.h"
#include "tests/platform/GlTestFixture.h"

using namespace Engine;
using BriskTest::GlTest;

namespace {

std::string GlText(GLenum name) {
    const GLubyte* s = glGetString(name);
    return s ? reinterpret_cast<const char*>(s) : "";
}

// What every context's facts must hold, whatever the driver.
void ExpectTheContextsFacts(const GraphicsInfo& g, bool gles) {
    EXPECT_EQ(g.deviceName, GlText(GL_RENDERER));
    EXPECT_EQ(g.deviceVendor, GlText(GL_VENDOR));
    EXPECT_EQ(g.deviceType, gles ? GraphicsDeviceType::OpenGLES3 : GraphicsDeviceType::OpenGLCore);
    EXPECT_EQ(g.deviceVersion.rfind(gles ? "OpenGL ES " : "OpenGL ", 0), 0u) << g.deviceVersion;
    EXPECT_EQ(g.shaderLevel, GlGraphicsInfo::ShaderLevelOf(GlText(GL_SHADING_LANGUAGE_VERSION)));
    EXPECT_GE(g.shaderLevel, 30);
    // A memory figure always says where it comes from, and none is made up.
    EXPECT_EQ(g.memorySize > 0, !g.memorySource.empty()) << g.memorySource;
    if (GlGraphicsInfo::IsSoftwareRenderer(g.deviceName) &&
        !epoxy_has_gl_extension("GL_NVX_gpu_memory_info") &&
        !epoxy_has_gl_extension("GL_ATI_meminfo") && g.memorySource.rfind("GLX", 0) != 0) {
        EXPECT_EQ(g.memorySize, SDL_GetSystemRAM());
        EXPECT_EQ(g.memorySource, "system memory (software renderer)");
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

class GlesFactsTest : public GlTest {
protected:
    void SetUp() override { Open(true); }
};

}  // namespace

TEST_F(GlTest, TheRendererPublishesTheContextsGraphicsFacts) {
    ExpectTheContextsFacts(SystemInfo::graphicsInfo(), false);
    EXPECT_EQ(SdlDeviceQuery().Read().graphics.deviceName, GlText(GL_RENDERER));
}

TEST_F(GlesFactsTest, OnOpenGlEs3TheFactsNameTheEsInterface) {
    ExpectTheContextsFacts(SystemInfo::graphicsInfo(), true);
}

TEST(GlGraphicsInfoText, ShaderLevelOfGlslVersionTexts) {
    struct Case {
        const char* text;
        int level;
    } cases[] = {
        {"4.50", 45},
        {"4.60 NVIDIA", 46},
        {"3.30 - Build 31.0.101", 33},
        {"OpenGL ES GLSL ES 3.20", 32},
        {"OpenGL ES GLSL ES 3.00", 30},
        {"1.10 Mesa", 11},
        {"", 0},
        {"no version", 0},
        {"12.5", 0},  // not a version this scale has a level for
    };
    for (const Case& c : cases) EXPECT_EQ(GlGraphicsInfo::ShaderLevelOf(c.text), c.level) << c.text;
}

TEST(SdlDeviceQueryText, DeviceKindsOfSdlPlatformNames) {
    struct Case {
        const char* platform;
        bool tablet;
        DeviceType type;
    } cases[] = {
        {"Android", false, DeviceType::Handheld}, {"iOS", false, DeviceType::Handheld},
        {"Linux", false, DeviceType::Desktop},    {"Windows", false, DeviceType::Desktop},
        {"Mac OS X", false, DeviceType::Desktop}, {"Linux", true, DeviceType::Handheld},
        {"Unknown", false, DeviceType::Unknown},  {"Emscripten", false, DeviceType::Unknown},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SdlDeviceQuery::DeviceTypeOf(c.platform, c.tablet), c.type) << c.platform;
}

TEST(SdlDeviceQueryAudio, TheSoundDeviceIsTheOpenMixersAndNoneWhenClosed) {
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string error;
    auto opened = SdlAudio::Open(&error);
    ASSERT_NE(opened, nullptr) << error;
    const int frequency = opened->frequency(), channels = opened->deviceChannels();
    AudioBackend::SetCurrent(std::move(opened));
    const DeviceFacts open = SdlDeviceQuery().Read();
    EXPECT_NE(open.audioDevice.find("(dummy, " + std::to_string(frequency) + " Hz, " +
                                    std::to_string(channels) + " channel"),
              std::string::npos)
        << open.audioDevice;
    AudioBackend::SetCurrent(nullptr);  // closes the mixer
    EXPECT_EQ(SdlDeviceQuery().Read().audioDevice, "");
    // The battery, as SDL reports it, is a state with a charge in range or "not said".
    const DeviceFacts f = SdlDeviceQuery().Read();
    EXPECT_TRUE(f.batteryPercent == -1 || (f.batteryPercent >= 0 && f.batteryPercent <= 100));
    EXPECT_GE(f.processorCount, 1);
}
