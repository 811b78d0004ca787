// Rendering costs: an offscreen 540 x 960 frame of 200 lit primitives with the ground shadow
// against a frame that only clears, on the GL of SDL's offscreen driver (Mesa llvmpipe without a
// GPU; LP_NUM_THREADS defaults to 2 here), and the CPU part alone (culling, sorting, particle
// quads). Target: the 200-primitive frame within 16.7 ms on llvmpipe with 2 threads.
// "allocs" is heap allocations per frame; for GL frames it includes the driver's own.
// BRISK_BENCH_SCREENSHOT=DIR writes each GL benchmark's frame to DIR as a PNG.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "AllocCounter.h"
#include "engine/Engine.h"
#include "engine/platform/sdl/GlRenderer.h"
#include "engine/platform/sdl/Screenshot.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"

using namespace Engine;

namespace {

struct Offscreen {
    std::unique_ptr<SdlWindow> window;
    GlRenderer* gl = nullptr;
    std::unique_ptr<World> world;
    std::string error;

    explicit Offscreen(bool withScene, int samples = 0) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("LP_NUM_THREADS", "2", 0);
        WindowOptions o;
        o.width = 540;
        o.height = 960;
        o.hidden = true;
        o.highDpi = false;
        o.vsync = false;
        o.samples = samples;
        window = SdlWindow::Open(o, &error);
        if (!window) return;
        auto r = GlRenderer::Create(window->isGles(), &error);
        if (!r) {
            window.reset();
            return;
        }
        gl = r.get();
        world = std::make_unique<World>();
        world->AddSystem(std::make_unique<RenderSystem>(std::move(r)));
        BuildScene(withScene);
    }
    ~Offscreen() {
        world.reset();
        window.reset();
    }

    static void BuildScene(bool withScene) {
        GameObject* cam = GameObject::Create("camera");
        cam->transform()->SetPosition({0, 9, -9});
        cam->transform()->LookAt(Vector3(0, 0, 12));
        cam->AddComponent<Camera>()->clearFlags = CameraClearFlags::SolidColor;
        if (!withScene) return;
        GameObject* sun = GameObject::Create("sun");
        sun->transform()->SetEulerAngles({50, -30, 0});
        sun->AddComponent<Light>();
        auto ground = Material::Create("ground", Color(0.6f, 0.7f, 0.5f));
        GameObject* g = CreatePrimitive(PrimitiveType::Plane, "ground");
        g->transform()->SetLocalScale({3, 1, 3});
        g->transform()->SetPosition({0, 0, 12});
        g->GetComponent<MeshRenderer>()->SetSharedMaterial(ground);
        const PrimitiveType types[] = {PrimitiveType::Cube, PrimitiveType::Sphere,
                                       PrimitiveType::Capsule, PrimitiveType::Cylinder};
        std::shared_ptr<Material> mats[8];
        for (int i = 0; i < 8; ++i)
            mats[i] = Material::Create("m", Color::HSVToRGB(i / 8.0f, 0.7f, 0.9f));
        // 199 primitives in rows of 10 over the ground, all in view (the ground makes 200).
        for (int i = 0; i < 199; ++i) {
            GameObject* p = CreatePrimitive(types[i % 4]);
            float rowWidth = 0.8f + (i / 10) * 0.075f;  // rows widen with the view
            p->transform()->SetPosition({(i % 10 - 4.5f) * rowWidth, 0.5f, (i / 10) * 1.2f});
            p->transform()->SetLocalScale({0.5f, 0.5f, 0.5f});
            p->GetComponent<MeshRenderer>()->SetSharedMaterial(mats[i % 8]);
        }
    }
};

void RunFrames(benchmark::State& state, bool withScene, const char* name, int samples = 0) {
    Offscreen o(withScene, samples);
    if (!o.window) {
        state.SkipWithError(("no GL context: " + o.error).c_str());
        return;
    }
    if (samples > 0 && o.window->samples() == 0) {
        state.SkipWithError("no multisampled framebuffer on this GL");
        return;
    }
    for (int i = 0; i < 5; ++i) o.world->Step();  // uploads and warm-up
    o.gl->Finish();
    // BRISK_BENCH_SCREENSHOT=dir writes the frame being timed there, to look at.
    if (const char* dir = std::getenv("BRISK_BENCH_SCREENSHOT"))
        Screenshot::Capture(*o.gl, 540, 960, std::string(dir) + "/" + name + ".png");
    std::size_t before = BenchAlloc::Count();
    for (auto _ : state) {
        o.world->Step();
        o.gl->Finish();
    }
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(BenchAlloc::Count() - before),
                                                  benchmark::Counter::kAvgIterations);
    state.counters["draws"] = o.gl->lastDrawCalls();
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    state.SetLabel(std::string(renderer ? renderer : "?") + ", LP_NUM_THREADS=" +
                   (std::getenv("LP_NUM_THREADS") ? std::getenv("LP_NUM_THREADS") : "-"));
}

void BM_RenderFrameClearOnly(benchmark::State& state) { RunFrames(state, false, "clear"); }
void BM_RenderFrame200LitPrimitives(benchmark::State& state) { RunFrames(state, true, "200"); }
// The same frame with every shape at full detail, however small on screen.
void BM_RenderFrame200LitPrimitivesFullDetail(benchmark::State& state) {
    RenderSettings::lowDetailPixels = 0;
    RunFrames(state, true, "200-full-detail");
    RenderSettings::Reset();
}
// The same frame with 4x multisampled anti-aliasing, for its cost on this GL.
void BM_RenderFrame200LitPrimitivesMsaa4x(benchmark::State& state) {
    RunFrames(state, true, "200-msaa4", 4);
}
BENCHMARK(BM_RenderFrame200LitPrimitivesMsaa4x)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RenderFrameClearOnly)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RenderFrame200LitPrimitives)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RenderFrame200LitPrimitivesFullDetail)->Unit(benchmark::kMillisecond)->UseRealTime();

// The portable part of a frame: gather, cull against the frustum, sort, build particle quads.
void BM_BuildFrame200Primitives(benchmark::State& state) {
    World world;
    world.AddSystem(std::make_unique<RenderSystem>(std::make_unique<NullRenderer>()));
    Offscreen::BuildScene(true);
    GameObject* sparks = GameObject::Create("sparks");
    auto* ps = sparks->AddComponent<ParticleSystem>();
    ps->rateOverTime = 0;
    ps->startLifetime = 1000;
    ps->Emit(200);
    RenderFrame frame;
    RenderSystem::BuildFrame(frame);
    std::size_t before = BenchAlloc::Count();
    for (auto _ : state) {
        RenderSystem::BuildFrame(frame);
        benchmark::DoNotOptimize(frame.passes.data());
    }
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(BenchAlloc::Count() - before),
                                                  benchmark::Counter::kAvgIterations);
    state.counters["draws"] =
        static_cast<double>(frame.passes[0].opaque.size() + frame.passes[0].transparent.size());
}
BENCHMARK(BM_BuildFrame200Primitives)->Unit(benchmark::kMicrosecond);

}  // namespace
