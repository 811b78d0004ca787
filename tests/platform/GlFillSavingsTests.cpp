// Work the camera pass leaves out or does once must not show: the sky left out where the ground
// fills the view, the near ground drawn without mipmaps where they would not be read, the light
// of flat faces worked out per corner. Frames match those drawn the long way.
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

class GlFillSavingsTest : public GlTest {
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
    static int Difference(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
        return LargestColourDifference(a, b);
    }
    int draws = 0;
};

TEST_F(GlFillSavingsTest, TheGroundAndSkyDrawAsInFullFromEveryViewpoint) {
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
        // Draws more than in full: the near ground's second draw, the sky in two parts (with
        // and without the depth test), less the sky where the ground fills the view; -9 not
        // checked.
        int moreDraws = -9;
    };
    const Case cases[] = {
        {"eye height, looking ahead", {0, 1.8f, -2}, {8, 0, 0}, {40, 1, 120}, 2},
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

TEST_F(GlFillSavingsTest, FlatFacesLitOncePerCornerLookAsLitPixelByPixel) {
    // Boxes have a normal per face; drawn with both sides, the renderer lights them per pixel.
    MakeCamera(Color(0.1f, 0.1f, 0.1f));
    RenderSettings::ambientLight = Color(0.2f, 0.15f, 0.1f);
    Light* light = MakeLight({35, -40, 0}, 1.3f);
    auto plain = Material::Create("plain", Color(0.8f, 0.5f, 0.3f));
    auto textured = Material::Create("textured", Color(0.6f, 0.9f, 0.7f));
    textured->SetMainTexture(Checker(8));
    auto dim = Material::Create("hsv", Color(0.3f, 0.6f, 0.9f));
    dim->SetFloat("_HSV_S", 0.5f);
    dim->SetFloat("_HSV_V", 0.8f);
    MeshRenderer* boxes[] = {Make(PrimitiveType::Cube, {-1.2f, 0.8f, 0}, plain, {1, 1.4f, 1}),
                             Make(PrimitiveType::Cube, {1.2f, 0.8f, 0}, textured),
                             Make(PrimitiveType::Cube, {0, -1, 0}, dim, {-2, 1, 1})};
    for (MeshRenderer* b : boxes) b->transform()->SetEulerAngles({25, 40, 10});
    Frame();  // the flat variants are first drawn with a frame after the others
    for (const Vector3 euler : {Vector3(35, -40, 0), Vector3(60, 120, 0), Vector3(-20, 10, 0)}) {
        light->transform()->SetEulerAngles(euler);
        for (auto* m : {plain.get(), textured.get(), dim.get()}) m->cullMode = CullMode::Back;
        Frame();
        const std::vector<std::uint8_t> once = gl->ReadPixels(0, 0, kWidth, kHeight);
        for (auto* m : {plain.get(), textured.get(), dim.get()}) m->cullMode = CullMode::Off;
        Frame();
        const std::vector<std::uint8_t> perPixel = gl->ReadPixels(0, 0, kWidth, kHeight);
        // Drawn with both sides, a pixel right on a silhouette may go to a back face: a few
        // such may differ, a face lit wrong would be hundreds.
        int differing = 0, lit = 0;
        for (std::size_t i = 0; i + 3 < once.size(); i += 4) {
            int worst = 0;
            for (std::size_t c = 0; c < 3; ++c)
                worst = std::max(worst, std::abs(int(once[i + c]) - int(perPixel[i + c])));
            differing += worst > 1;
            lit += once[i] > 40 || once[i + 1] > 40 || once[i + 2] > 40;
        }
        EXPECT_LE(differing, 6) << euler.x << " " << euler.y;
        EXPECT_GT(lit, kWidth * kHeight / 8) << euler.x << " " << euler.y;
    }
}

}  // namespace
}  // namespace BriskTest
