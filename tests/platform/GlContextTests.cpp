// The window and context: events reach listeners, the screen follows the drawable, the shaders
// build on OpenGL ES 3.0 too, and screenshots hold what was drawn.
#include <cstdio>
#include <filesystem>

#include "engine/platform/sdl/FramePacer.h"
#include "engine/platform/sdl/Screenshot.h"
#include "engine/render/Texture2D.h"
#include "tests/platform/GlTestFixture.h"

using namespace Engine;
using BriskTest::GlTest;
using BriskTest::Near;

TEST_F(GlTest, ScreenFollowsTheDrawable) {
    EXPECT_EQ(Screen::width(), window->drawableWidth());
    EXPECT_EQ(Screen::height(), window->drawableHeight());
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::Portrait);
    EXPECT_EQ(Screen::safeArea(), Rect(0, 0, float(Screen::width()), float(Screen::height())));
    EXPECT_GT(Screen::dpi(), 0);
}

TEST_F(GlTest, ListenersHearEveryEventInOrderUntilRemoved) {
    std::vector<std::string> heard;
    // A freshly registered type lets the listeners ignore whatever else SDL queues while the
    // window is open.
    Uint32 type = SDL_RegisterEvents(1);
    int a = window->AddEventListener([&](const SDL_Event& e) {
        if (e.type == type) heard.push_back("a" + std::to_string(e.user.code));
    });
    window->AddEventListener([&](const SDL_Event& e) {
        if (e.type == type) heard.push_back("b" + std::to_string(e.user.code));
    });
    auto push = [&](int code) {
        SDL_Event e{};
        e.type = type;
        e.user.code = code;
        SDL_PushEvent(&e);
    };
    push(1);
    push(2);
    EXPECT_TRUE(window->PumpEvents());
    window->RemoveEventListener(a);
    push(3);
    EXPECT_TRUE(window->PumpEvents());
    // The order a1, b1, a2, b2 shows one event reaching both listeners before the next is taken;
    // serving one listener at a time would give a1, a2, b1, b2. Code 3 is pushed after the first
    // listener is removed, so only the second hears it.
    EXPECT_EQ(heard, (std::vector<std::string>{"a1", "b1", "a2", "b2", "b3"}));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(window->PumpEvents());
    EXPECT_TRUE(window->closeRequested());
}

TEST_F(GlTest, ScreenshotsHoldTheFrameTopRowFirst) {
    MakeCamera(Color(0, 0, 1));
    Canvas2D::DrawQuad({0, 0, float(kWidth), 8}, nullptr, Color::red());  // bottom strip
    Frame();
    auto path = std::filesystem::temp_directory_path() / "brisk-gl-screenshot-test.png";
    ASSERT_TRUE(Screenshot::Capture(*gl, kWidth, kHeight, path.string()));
    LogCapture quiet;
    auto tex = Texture2D::LoadFromFile(path.string());  // loads bottom row first
    // Removed before the assertions, so a failed one leaves no file behind.
    std::filesystem::remove(path);
    ASSERT_NE(tex, nullptr);
    ASSERT_EQ(tex->width(), kWidth);
    ASSERT_EQ(tex->height(), kHeight);
    // The file's top-first rows and the loader's bottom-first rows cancel out, so the 8-pixel
    // strip is back at low y. A file written bottom row first would swap the two colours checked
    // here.
    EXPECT_TRUE(Near(tex->GetPixel(3, 3), Color::red()));
    EXPECT_TRUE(Near(tex->GetPixel(3, kHeight - 3), Color(0, 0, 1)));
    EXPECT_FALSE(Screenshot::Capture(*gl, kWidth, kHeight, "/nonexistent-dir/x.png"));
    EXPECT_TRUE(quiet.Contains(LogType::Error, "/nonexistent-dir/x.png"));
}

class GlesTest : public GlTest {
protected:
    void SetUp() override { Open(true); }
};

TEST_F(GlesTest, TheShadersBuildAndDrawOnOpenGlEs3) {
    // Without this, a desktop context could pass the colour check and prove nothing about ES.
    ASSERT_TRUE(gl->gles());
    MakeCamera();
    MakeLight();
    Make(PrimitiveType::Cube, {0, 0, 0}, Material::Create("red", Color::red()), {2, 2, 2});
    Frame();
    EXPECT_TRUE(Near(Centre(), Color::red()));
}

// Which way the loop waits, for the combinations of vsync, display rate and target.
TEST(FramePacer, ChoosesBetweenVsyncAndSleeping) {
    struct Case {
        bool vsync;
        int refresh, target;
        bool onVsync;
        int rate;
    };
    // With vsync on, a target below the display rate needs sleeping (144 Hz, target 60), while one
    // at or above it leaves the display in charge (60 Hz, target 120 gives 60). A target of -1
    // takes the display's rate, or 60 when the refresh is 0.
    const Case cases[] = {
        {true, 60, -1, true, 60},  {true, 60, 60, true, 60},  {true, 144, 60, false, 60},
        {true, 60, 30, false, 30}, {true, 60, 120, true, 60}, {false, 60, -1, false, 60},
        {false, 0, -1, false, 60}, {false, 0, 45, false, 45}, {true, 0, 30, false, 30},
        {true, 0, -1, true, 60},
    };
    // The target is application-wide, so it is put back after the loop; EXPECT does not stop the
    // test, so a failed case still gets there.
    int saved = Application::targetFrameRate();
    for (const Case& c : cases) {
        Application::SetTargetFrameRate(c.target);
        FramePacer p(c.vsync, c.refresh);
        EXPECT_EQ(p.relyingOnVsync(), c.onVsync) << c.vsync << " " << c.refresh << " " << c.target;
        EXPECT_EQ(p.effectiveRate(), c.rate) << c.vsync << " " << c.refresh << " " << c.target;
    }
    Application::SetTargetFrameRate(saved);
}
