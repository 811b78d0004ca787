#pragma once
// A hidden window on SDL's offscreen driver (EGL + Mesa, no display server) with the GL
// renderer plugged into a fresh world. Tests skip, with the reason, where no context can be made.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/platform/Screen.h"
#include "engine/platform/sdl/GlRenderer.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture2D.h"

namespace BriskTest {

// Largest difference of a colour channel (alpha left out) between two RGBA frames.
inline int LargestColourDifference(const std::vector<std::uint8_t>& a,
                                   const std::vector<std::uint8_t>& b) {
    int worst = 0;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
        if (i % 4 != 3) worst = std::max(worst, std::abs(int(a[i]) - int(b[i])));
    return worst;
}

// A rounded panel's picture of w x h pixels: see-through corners, soft edges, opaque white
// inside; its straight sides reach `straightX`, `straightY` from the centre, its corners are
// rounded by `radius`.
inline std::shared_ptr<Engine::Texture2D> RoundedPanelPicture(int w, int h, float straightX,
                                                              float straightY, float radius) {
    auto t = std::make_shared<Engine::Texture2D>(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float qx = std::abs(x + 0.5f - w / 2.0f) - straightX,
                        qy = std::abs(y + 0.5f - h / 2.0f) - straightY;
            const float d = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) +
                            std::min(std::max(qx, qy), 0.0f) - radius;
            t->SetPixel(x, y, Engine::Color(1, 1, 1, std::clamp(0.5f - d, 0.0f, 1.0f)));
        }
    return t;
}

class GlTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 64;
    static constexpr int kHeight = 96;

    void SetUp() override { Open(false); }

    // Keeps Mesa's libraries mapped after SDL lets go of them: the leak checker of sanitizer
    // builds then still sees the driver's own long-lived allocations as reachable instead of
    // blaming them on us from an unloaded module.
    static void PinGlDrivers() {
        static const bool pinned = [] {
            for (const char* lib :
                 {"libEGL.so.1", "libEGL_mesa.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
                dlopen(lib, RTLD_NOW | RTLD_NODELETE);
            return true;
        }();
        (void)pinned;
    }

    void Open(bool gles) {
        PinGlDrivers();
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        Engine::WindowOptions o;
        o.width = kWidth;
        o.height = kHeight;
        o.hidden = true;
        o.highDpi = false;
        o.vsync = false;
        o.gles = gles;
        std::string error;
        window = Engine::SdlWindow::Open(o, &error);
        if (!window) GTEST_SKIP() << "no GL context on the offscreen driver: " << error;
        if (gles && !window->isGles()) GTEST_SKIP() << "no OpenGL ES 3.0 context here";
        auto r = Engine::GlRenderer::Create(window->isGles(), &error);
        ASSERT_NE(r, nullptr) << error;
        gl = r.get();
        world = std::make_unique<Engine::World>();
        world->AddSystem(std::make_unique<Engine::RenderSystem>(std::move(r)));
        // Plain lighting so colours can be predicted: no ambient, a white light along +Z.
        Engine::RenderSettings::ambientLight = Engine::Color::black();
    }

    void TearDown() override {
        world.reset();  // GL objects go while the context is still there
        window.reset();
        Engine::Screen::Reset();
        Engine::RenderSettings::Reset();
    }

    // Looking along +Z from z = -5 at the origin, over a plain background.
    Engine::Camera* MakeCamera(const Engine::Color& background = Engine::Color::black()) {
        Engine::GameObject* go = Engine::GameObject::Create("camera");
        go->SetTag("MainCamera");
        go->transform()->SetPosition({0, 0, -5});
        auto* cam = go->AddComponent<Engine::Camera>();
        cam->clearFlags = Engine::CameraClearFlags::SolidColor;
        cam->backgroundColor = background;
        return cam;
    }
    Engine::Light* MakeLight(const Engine::Vector3& euler = {0, 0, 0}, float intensity = 1) {
        Engine::GameObject* go = Engine::GameObject::Create("light");
        go->transform()->SetEulerAngles(euler);
        auto* l = go->AddComponent<Engine::Light>();
        l->intensity = intensity;
        return l;
    }
    Engine::MeshRenderer* Make(Engine::PrimitiveType type, const Engine::Vector3& at,
                               std::shared_ptr<Engine::Material> m,
                               const Engine::Vector3& scale = Engine::Vector3::one()) {
        Engine::GameObject* go = Engine::GameObject::Create("shape");
        go->transform()->SetPosition(at);
        go->transform()->SetLocalScale(scale);
        return go->AddComponent<Engine::MeshRenderer>(Engine::Primitives::Get(type), std::move(m));
    }
    // Draws one frame and checks GL stayed error-free.
    void Frame() {
        world->Step();
        EXPECT_EQ(gl->TakeError(), "");
    }
    Engine::Color Pixel(int x, int y) const { return gl->ReadPixel(x, y); }
    Engine::Color Centre() const { return Pixel(kWidth / 2, kHeight / 2); }

    std::unique_ptr<Engine::SdlWindow> window;
    std::unique_ptr<Engine::World> world;
    Engine::GlRenderer* gl = nullptr;
};

// Colour within 2/255 per channel (rgb only: alpha in the framebuffer is not shown).
inline ::testing::AssertionResult Near(const Engine::Color& got, const Engine::Color& want,
                                       float tol = 2.5f / 255) {
    if (std::abs(got.r - want.r) <= tol && std::abs(got.g - want.g) <= tol &&
        std::abs(got.b - want.b) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "got (" << got.r << ", " << got.g << ", " << got.b << ") want (" << want.r << ", "
           << want.g << ", " << want.b << ")";
}

}  // namespace BriskTest
