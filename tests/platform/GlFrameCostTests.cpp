// What the renderer leaves out or keeps to save work and memory must not show: a scene under an
// opaque 2D layer, the sky behind surfaces, resting shadows, textures without a CPU copy or
// made with all their levels at once, screenshots read back in strips.
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "GlTestFixture.h"
#include "engine/platform/sdl/Screenshot.h"
#include "engine/render/Canvas2D.h"
#include "engine/render/Texture2D.h"

namespace BriskTest {
namespace {

using namespace Engine;

std::shared_ptr<Material> Unlit(const Color& c) {
    auto m = Material::Create("unlit", c);
    m->lit = false;
    return m;
}

TEST_F(GlTest, AnOpaqueLayerOverTheWholeScreenHidesTheSceneUnderIt) {
    MakeCamera(Color(0, 0, 1));
    Make(PrimitiveType::Cube, {0, 0, 0}, Unlit(Color::red()), {3, 3, 3});
    const float w = kWidth, h = kHeight;
    auto checker = std::make_shared<Texture2D>(1, 1);
    checker->SetPixel(0, 0, Color::white());
    struct Case {
        const char* name;
        Rect rect;
        float alpha;
        bool textured;
        bool hidesScene;
        Color centre;
    };
    const Case cases[] = {
        {"opaque over all", {0, 0, w, h}, 1, false, true, Color::black()},
        {"larger than the screen", {-5, -5, w + 10, h + 10}, 1, false, true, Color::black()},
        {"half see-through", {0, 0, w, h}, 0.5f, false, false, Color(0.5f, 0, 0)},
        {"a strip short", {0, 0, w, h - 2}, 1, false, false, Color::black()},
        {"textured", {0, 0, w, h}, 1, true, false, Color::black()},
    };
    Frame();
    const int sceneCalls = gl->lastDrawCalls();
    for (const Case& c : cases) {
        Canvas2D::DrawQuad(c.rect, c.textured ? checker : nullptr, Color(0, 0, 0, c.alpha));
        Canvas2D::DrawQuad({2, 2, 6, 6}, nullptr, Color::green());  // on top of the cover
        const int layerCalls = static_cast<int>(Canvas2D::batches().size());
        Frame();
        EXPECT_TRUE(Near(Centre(), c.centre)) << c.name;
        EXPECT_TRUE(Near(Pixel(4, 4), Color::green())) << c.name;
        EXPECT_EQ(gl->lastDrawCalls(), layerCalls + (c.hidesScene ? 0 : sceneCalls)) << c.name;
        if (!c.hidesScene && c.rect.height < h) {
            EXPECT_TRUE(Near(Pixel(kWidth / 2, kHeight - 1), Color(0, 0, 1))) << c.name;
        }
    }
    Frame();
    EXPECT_TRUE(Near(Centre(), Color::red())) << "the scene is back once the layer is gone";
}

TEST_F(GlTest, TheSkyFillsWhatSurfacesLeaveAndShowsThroughSeeThroughOnes) {
    Camera* cam = MakeCamera();
    cam->clearFlags = CameraClearFlags::Skybox;
    RenderSettings::skyTopColor = Color(0, 1, 0);
    RenderSettings::skyHorizonColor = Color(0, 1, 0);
    RenderSettings::skyGroundColor = Color(0, 1, 0);
    Make(PrimitiveType::Cube, {0, 0, 0}, Unlit(Color::red()), {1, 1, 1});
    auto glass = Material::CreateTransparent("glass", Color(0, 0, 1, 0.5f));
    glass->lit = false;
    Make(PrimitiveType::Quad, {0, 2.5f, 0}, glass, {1, 1, 1});
    Frame();
    const Vector3 glassAt = cam->WorldToScreenPoint({0, 2.5f, 0});
    EXPECT_TRUE(Near(Centre(), Color::red())) << "the surface, not the sky";
    EXPECT_TRUE(Near(Pixel(2, 2), Color::green())) << "the sky where nothing is";
    EXPECT_TRUE(Near(Pixel(int(glassAt.x), int(glassAt.y)), Color(0, 0.5f, 0.5f)))
        << "glass over the sky";
}

TEST_F(GlTest, AShadowFollowsItsCasterWhenItMovesOrTurnsAndStaysWhenItRests) {
    Camera* cam = MakeCamera(Color(0, 0, 1));
    cam->transform()->SetPosition({0, 8, 0});
    cam->transform()->SetEulerAngles({90, 0, 0});
    Light* light = MakeLight({45, 0, 0});  // at 45 degrees: the shadow lies 1.5 along +Z
    light->shadowStrength = 0.5f;
    Make(PrimitiveType::Plane, {0, 0, 0}, Unlit(Color::white()));
    // A bar along X: turned a quarter, its shadow swings from along X to along Z.
    MeshRenderer* bar =
        Make(PrimitiveType::Cube, {0, 1.5f, 0}, Unlit(Color::red()), {3, 0.2f, 0.4f});
    auto shaded = [&](const Vector3& at) {
        const Vector3 p = cam->WorldToScreenPoint(at);
        return Near(Pixel(int(p.x), int(p.y)), Color(0.5f, 0.5f, 0.5f));
    };
    struct Step {
        float x, turn;
        std::vector<Vector3> dark, lit;
    };
    const Step steps[] = {
        {-1.5f, 0, {{-2.5f, 0, 1.5f}}, {{1.5f, 0, 1.5f}}},
        {-1.5f, 0, {{-2.5f, 0, 1.5f}}, {{1.5f, 0, 1.5f}}},  // resting
        {1.5f, 0, {{2.5f, 0, 1.5f}}, {{-2.5f, 0, 1.5f}}},   // moved
        {1.5f, 0, {{2.5f, 0, 1.5f}}, {{-2.5f, 0, 1.5f}}},
        {1.5f, 90, {{1.5f, 0, 2.6f}}, {{2.5f, 0, 1.5f}}},  // turned where it stands
    };
    for (const Step& s : steps) {
        bar->transform()->SetPosition({s.x, 1.5f, 0});
        bar->transform()->SetEulerAngles({0, s.turn, 0});
        Frame();
        for (const Vector3& p : s.dark)
            EXPECT_TRUE(shaded(p)) << "bar at " << s.x << " turned " << s.turn << ": " << p.x << ","
                                   << p.z << " should be in shadow";
        for (const Vector3& p : s.lit)
            EXPECT_FALSE(shaded(p)) << "bar at " << s.x << " turned " << s.turn << ": " << p.x
                                    << "," << p.z << " should be lit";
    }
}

// Textures whose pixels were dropped once uploaded still draw after their GPU copy sat unused
// for longer than the eviction delay.
TEST_F(GlTest, TexturesWithoutACpuCopyDrawAfterLongUnused) {
    MakeCamera();
    struct Case {
        const char* name;
        bool lazy;
    };
    for (const Case& c : {Case{"made on demand", true}, Case{"plain", false}}) {
        int fills = 0;
        std::shared_ptr<Texture2D> tex;
        if (c.lazy) {
            tex = Texture2D::Lazy(2, 2, TextureFormat::RGBA32, [&](Texture2D& t) {
                ++fills;
                for (int y = 0; y < 2; ++y)
                    for (int x = 0; x < 2; ++x) t.SetPixel(x, y, Color::red());
            });
        } else {
            tex = std::make_shared<Texture2D>(2, 2);
            for (int y = 0; y < 2; ++y)
                for (int x = 0; x < 2; ++x) tex->SetPixel(x, y, Color::red());
        }
        tex->readable = false;
        Canvas2D::DrawQuad({0, 0, 20, 20}, tex, Color::white());
        Frame();
        EXPECT_TRUE(Near(Pixel(10, 10), Color::red())) << c.name;
        EXPECT_FALSE(tex->hasPixels()) << c.name;
        for (int f = 0; f < GlRenderer::kEvictAfterFrames + 70; ++f) world->Step();
        Canvas2D::DrawQuad({0, 0, 20, 20}, tex, Color::white());
        Frame();
        EXPECT_TRUE(Near(Pixel(10, 10), Color::red())) << c.name;
        if (c.lazy) {
            EXPECT_EQ(fills, 2) << "made again after the GPU copy was let go";
        }
    }
}

TEST_F(GlTest, AMipmappedTextureDrawnSmallShowsItsAverage) {
    MakeCamera();
    // White but for a black centre: drawn as one pixel it is mostly white, though the centre
    // alone would be sampled without the smaller levels.
    auto tex = std::make_shared<Texture2D>(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            const bool centre = (x == 3 || x == 4) && (y == 3 || y == 4);
            tex->SetPixel(x, y, centre ? Color::black() : Color::white());
        }
    tex->mipmaps = true;
    Canvas2D::DrawQuad({10, 10, 1, 1}, tex, Color::white());
    Frame();
    EXPECT_TRUE(Near(Pixel(10, 10), Color(60 / 64.0f, 60 / 64.0f, 60 / 64.0f), 4 / 255.0f));
}

// A rounded panel's picture: see-through corners, soft edges, opaque white inside; `mark`
// puts one grey texel in the middle of it.
std::shared_ptr<Texture2D> Panel(bool mark) {
    constexpr int w = 24, h = 20;
    auto t = BriskTest::RoundedPanelPicture(w, h, 8, 6, 4);
    if (mark) t->SetPixel(w / 2, h / 2, Color(0.5f, 0.5f, 0.5f));
    return t;
}

TEST_F(GlTest, APanelWithAPlainInsideDrawsAsItsPicture) {
    MakeCamera(Color(0.3f, 0.5f, 0.7f));
    struct Case {
        const char* name;
        bool mark;
        Rect rect, uv;
        Color tint;
        bool clipped;
        bool split;  // drawn as rim and inside
    };
    const Rect all(0, 0, 1, 1);
    const Case cases[] = {
        {"stretched", false, {3, 5, 55, 84}, all, Color(0.2f, 0.9f, 0.4f), false, true},
        {"see-through tint",
         false,
         {3, 5, 55, 84},
         all,
         Color(0.9f, 0.2f, 0.4f, 0.6f),
         false,
         true},
        {"part of the picture",
         false,
         {2, 2, 60, 90},
         {0.0f, 0.1f, 0.5f, 0.8f},
         Color::white(),
         false,
         true},
        // All of it from the plain part: one plain quad, no texture.
        {"the picture's plain middle",
         false,
         {2, 2, 60, 90},
         {0.25f, 0.1f, 0.5f, 0.8f},
         Color::white(),
         false,
         false},
        {"clipped", false, {3, 5, 55, 84}, all, Color(0.2f, 0.3f, 0.9f), true, true},
        {"small on screen", false, {10, 10, 24, 20}, all, Color(0.2f, 0.9f, 0.4f), false, false},
        {"a mark inside", true, {3, 5, 55, 84}, all, Color(0.2f, 0.9f, 0.4f), false, false},
    };
    for (const Case& c : cases) {
        auto tex = Panel(c.mark);
        // Drawn whole: the same quad as triangles in another order, which is never split.
        const Rect& r = c.rect;
        const CanvasVertex a{{r.xMin(), r.yMin()}, {c.uv.xMin(), c.uv.yMin()}, c.tint},
            b{{r.xMax(), r.yMin()}, {c.uv.xMax(), c.uv.yMin()}, c.tint},
            cc{{r.xMax(), r.yMax()}, {c.uv.xMax(), c.uv.yMax()}, c.tint},
            d{{r.xMin(), r.yMax()}, {c.uv.xMin(), c.uv.yMax()}, c.tint};
        const CanvasVertex whole[6] = {b, cc, d, b, d, a};
        auto draw = [&](bool asQuad) {
            if (c.clipped) Canvas2D::PushClipRect({10, 20, 30, 40});
            if (asQuad)
                Canvas2D::DrawQuad(r, tex, c.tint, c.uv);
            else
                Canvas2D::DrawTriangles(whole, 6, tex);
            if (c.clipped) Canvas2D::PopClipRect();
            Frame();
            return gl->ReadPixels(0, 0, kWidth, kHeight);
        };
        const std::vector<std::uint8_t> want = draw(false);
        const int wholeCalls = gl->lastDrawCalls();
        const std::vector<std::uint8_t> got = draw(true);
        EXPECT_EQ(gl->lastDrawCalls(), wholeCalls + (c.split ? 1 : 0)) << c.name;
        int worst = 0;
        for (std::size_t i = 0; i < got.size(); ++i)
            if (i % 4 != 3) worst = std::max(worst, std::abs(got[i] - want[i]));
        EXPECT_LE(worst, 1) << c.name;
    }
}

TEST_F(GlTest, ATextureChangedAfterItsUploadDrawsItsNewPixels) {
    MakeCamera();
    // White but for a black centre, as in the test above: drawn as one pixel it shows the
    // average only once it has its smaller levels.
    auto tex = std::make_shared<Texture2D>(8, 8);
    auto paint = [&](const Color& c) {
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                const bool centre = (x == 3 || x == 4) && (y == 3 || y == 4);
                tex->SetPixel(x, y, centre ? Color::black() : c);
            }
        tex->Apply();
    };
    auto draw = [&] {
        Canvas2D::DrawQuad({0, 0, 16, 16}, tex, Color::white());
        Canvas2D::DrawQuad({40, 40, 1, 1}, tex, Color::white());
        Frame();
    };
    struct Step {
        const char* name;
        Color paint;
        bool mipmaps;
        Color large, small;
    };
    const float avg = 60 / 64.0f;
    const Step steps[] = {
        {"first upload, mipmapped", Color::white(), true, Color::white(), Color(avg, avg, avg)},
        {"new pixels, same levels", Color::red(), true, Color::red(), Color(avg, 0, 0)},
        {"levels dropped", Color::green(), false, Color::green(), Color::black()},
        {"levels back", Color::blue(), true, Color::blue(), Color(0, 0, avg)},
    };
    for (const Step& s : steps) {
        tex->mipmaps = s.mipmaps;
        paint(s.paint);
        draw();
        EXPECT_TRUE(Near(Pixel(1, 1), s.large)) << s.name;
        EXPECT_TRUE(Near(Pixel(40, 40), s.small, 4 / 255.0f)) << s.name;
    }
}

TEST_F(GlTest, AScreenshotIsTheFrameAsDrawn) {
    MakeCamera(Color(0.2f, 0.4f, 0.6f));
    // A different colour on every row and column, so a strip out of place shows.
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; x += 8)
            Canvas2D::DrawQuad({static_cast<float>(x), static_cast<float>(y), 8, 1}, nullptr,
                               Color(x / 64.0f, y / 96.0f, (x + y) % 7 / 7.0f));
    Frame();
    const std::vector<std::uint8_t> frame = gl->ReadPixels(0, 0, kWidth, kHeight);
    const std::string path =
        ::testing::TempDir() + "brisk-frame-" + std::to_string(::getpid()) + ".png";
    // The whole frame, and its lower part (rows not a whole number of read-back strips).
    for (int height : {kHeight, 70}) {
        ASSERT_TRUE(Screenshot::Capture(*gl, kWidth, height, path)) << height;
        auto shot = Texture2D::LoadFromFile(path);
        ASSERT_NE(shot, nullptr);
        ASSERT_EQ(shot->height(), height);
        std::vector<std::uint8_t> want(frame.begin(), frame.begin() + kWidth * height * 4);
        for (std::size_t i = 3; i < want.size(); i += 4) want[i] = 255;
        EXPECT_TRUE(shot->pixels() == want) << height;
    }
    std::filesystem::remove(path);
}

TEST_F(GlTest, TheNextFrameStartsOnceThePreviousOneIsDrawn) {
    EXPECT_TRUE(gl->usesFences());
    MakeCamera(Color::red());
    gl->WaitForPreviousFrame();  // before any frame: nothing to wait for
    for (int f = 0; f < 3; ++f) {
        Frame();
        window->SwapBuffers();
        gl->EndFrame();
        gl->WaitForPreviousFrame();
        gl->WaitForPreviousFrame();  // once per frame; a second call is free
        EXPECT_EQ(gl->TakeError(), "");
    }
}

}  // namespace
}  // namespace BriskTest

namespace BriskTest {
namespace {

// Opens its own window in the test.
class GlMultisampleTest : public GlTest {
protected:
    void SetUp() override { PinGlDrivers(); }
};

// Anti-aliasing is asked for per window; where granted, frames read back (screenshots) as drawn.
TEST_F(GlMultisampleTest, AMultisampledWindowDrawsAndReadsBackItsFrame) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    Engine::WindowOptions o;
    o.width = 32;
    o.height = 32;
    o.hidden = true;
    o.highDpi = false;
    o.vsync = false;
    o.samples = 4;
    std::string error;
    window = Engine::SdlWindow::Open(o, &error);
    if (!window) GTEST_SKIP() << "no GL context on the offscreen driver: " << error;
    if (window->samples() == 0) GTEST_SKIP() << "no multisampled framebuffer here";
    EXPECT_GE(window->samples(), 2);
    {
        auto r = Engine::GlRenderer::Create(window->isGles(), &error);
        ASSERT_NE(r, nullptr) << error;
        Engine::GlRenderer* multi = r.get();
        Engine::World w;
        w.AddSystem(std::make_unique<Engine::RenderSystem>(std::move(r)));
        Engine::Canvas2D::DrawQuad({0, 0, 32, 16}, nullptr, Engine::Color::red());
        w.Step();
        EXPECT_EQ(multi->TakeError(), "");
        EXPECT_TRUE(Near(multi->ReadPixel(16, 4), Engine::Color::red()));
        EXPECT_TRUE(Near(multi->ReadPixel(16, 28), Engine::Color::black()));
        EXPECT_EQ(multi->TakeError(), "");
    }
}

}  // namespace
}  // namespace BriskTest
