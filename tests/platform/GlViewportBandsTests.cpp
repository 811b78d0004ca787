// The sky left out where the ground fills the view, and the near ground drawn without its
// mipmaps where they would not be read, must not show: frames match those drawn in full.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "GlTestFixture.h"
#include "engine/render/Texture2D.h"

namespace BriskTest {
namespace {

using namespace Engine;

// A checker of one-texel squares: its mipmaps average to grey, so a level read where the GL
// would read another shows at once.
std::shared_ptr<Texture2D> Checker(int size) {
    auto t = std::make_shared<Texture2D>(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float v = (x + y) % 2 ? 0.9f : 0.2f;
            t->SetPixel(x, y, Color(v, v * 0.8f, 0.3f));
        }
    t->wrapMode = TextureWrapMode::Repeat;
    t->mipmaps = true;
    t->Apply();
    return t;
}

class GlBandsTest : public GlTest {
protected:
    // The frame, over one of another colour: a pixel left undrawn shows.
    std::vector<std::uint8_t> Draw(Camera* cam, bool bands) {
        cam->clearFlags = CameraClearFlags::SolidColor;
        cam->backgroundColor = Color(1, 0, 1);
        Frame();
        cam->clearFlags = CameraClearFlags::Skybox;
        gl->SetViewportBands(bands);
        Frame();
        draws = gl->lastDrawCalls();
        return gl->ReadPixels(0, 0, kWidth, kHeight);
    }
    // Largest channel difference between two frames.
    static int Difference(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
        int worst = 0;
        for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
            if (i % 4 != 3) worst = std::max(worst, std::abs(int(a[i]) - int(b[i])));
        return worst;
    }
    int draws = 0;
};

TEST_F(GlBandsTest, TheGroundAndSkyDrawAsInFullFromEveryViewpoint) {
    RenderSettings::skyTopColor = Color(0.2f, 0.4f, 0.9f);
    RenderSettings::skyHorizonColor = Color(0.8f, 0.9f, 1.0f);
    RenderSettings::skyGroundColor = Color(0.4f, 0.35f, 0.3f);
    MakeLight({50, -30, 0});
    Camera* cam = MakeCamera();
    // The shooter's ground: 40 x 120 with its top at y = 0, a texel every half metre.
    auto m = Material::Create("ground", Color(0.47f, 0.71f, 0.40f));
    m->SetMainTexture(Checker(16));
    m->SetMainTextureScale({40 / 8.0f, 120 / 8.0f});
    MeshRenderer* ground = Make(PrimitiveType::Cube, {0, -0.5f, 50}, m, {40, 1, 120});
    // Something standing on it, nearer than the ground's middle: drawn first.
    Make(PrimitiveType::Cube, {1, 0.5f, 4}, Material::Create("box", Color::red()), {1, 1, 1});

    struct Case {
        const char* name;
        Vector3 eye, euler;
        Vector3 groundScale = {40, 1, 120};
        // Draws more than in full: the near ground's second draw, less the sky where the
        // ground fills the view; -9 not checked.
        int moreDraws = -9;
    };
    const Case cases[] = {
        {"eye height, looking ahead", {0, 1.8f, -2}, {8, 0, 0}, {40, 1, 120}, 1},
        {"turned, the texture's axes across the view", {3, 1.8f, 10}, {8, 35, 0}},
        {"rolled: the horizon slants", {0, 1.8f, -2}, {8, 0, 25}},
        {"looking down: no sky at all", {0, 3, 10}, {70, 0, 0}},
        {"mirrored ground", {0, 1.8f, -2}, {8, 0, 0}, {-40, 1, 120}},
        {"looking up: the ground out of view", {0, 1.8f, -2}, {-60, 0, 0}, {40, 1, 120}, 0},
        {"from under the ground: its bottom face", {0, -2, 10}, {-10, 0, 0}},
    };
    for (const Case& c : cases) {
        cam->transform()->SetPosition(c.eye);
        cam->transform()->SetEulerAngles(c.euler);
        ground->transform()->SetLocalScale(c.groundScale);
        const std::vector<std::uint8_t> full = Draw(cam, false);
        const int fullDraws = draws;
        const std::vector<std::uint8_t> banded = Draw(cam, true);
        EXPECT_LE(Difference(full, banded), 1) << c.name;
        if (c.moreDraws != -9) {
            EXPECT_EQ(draws - fullDraws, c.moreDraws) << c.name;
        }
    }
}

}  // namespace
}  // namespace BriskTest
