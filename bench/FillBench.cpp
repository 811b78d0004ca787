// Fill cost of the 2D layer on a phone-sized screen (1080 x 2340) on the GL of SDL's offscreen
// driver (Mesa llvmpipe, LP_NUM_THREADS defaults to 2): an end card's frame, a see-through
// backdrop over the whole screen under a rounded panel of about a million pixels. The panel's
// picture is opaque white inside, so its inside is filled without the texture; "Marked" is the
// same frame with one grey texel in the middle of the picture, which makes the renderer draw the
// panel whole through the texture, as it did before. Their difference is what the plain inside
// saves. Process CPU time includes the rasteriser's threads.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/platform/sdl/GlRenderer.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/render/Canvas2D.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture2D.h"
#include "ui/Pictures.h"

using namespace Engine;

namespace {

constexpr int kWidth = 1080, kHeight = 2340;

void RunEndCard(benchmark::State& state, bool marked) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("LP_NUM_THREADS", "2", 0);
    WindowOptions o;
    o.width = kWidth;
    o.height = kHeight;
    o.hidden = true;
    o.highDpi = false;
    o.vsync = false;
    std::string error;
    auto window = SdlWindow::Open(o, &error);
    if (!window) {
        state.SkipWithError(("no GL context: " + error).c_str());
        return;
    }
    auto r = GlRenderer::Create(window->isGles(), &error);
    if (!r) {
        state.SkipWithError(error.c_str());
        return;
    }
    GlRenderer* gl = r.get();
    {
        auto world = std::make_unique<World>();
        world->AddSystem(std::make_unique<RenderSystem>(std::move(r)));
        // The end card's panel as the interface makes it (a texel per two canvas units).
        std::shared_ptr<Texture2D> panel = Brisk::Pictures::RoundedRect({780, 840}, 70).texture;
        if (marked) {
            auto copy = std::make_shared<Texture2D>(panel->width(), panel->height());
            copy->pixels() = panel->pixels();
            copy->wrapMode = TextureWrapMode::Clamp;
            copy->SetPixel(panel->width() / 2, panel->height() / 2, Color(0.5f, 0.5f, 0.5f));
            panel = copy;
        }
        const Rect card(75, 700, 930, 1000);
        auto frame = [&] {
            Canvas2D::DrawQuad({0, 0, kWidth, kHeight}, nullptr, Color(0, 0, 0, 0.55f));
            Canvas2D::DrawQuad(card, panel, Color(0.11f, 0.12f, 0.2f, 0.94f));
            world->Step();
            gl->Finish();
        };
        for (int i = 0; i < 5; ++i) frame();  // uploads and warm-up
        for (auto _ : state) frame();
        state.counters["draws"] = gl->lastDrawCalls();
    }
    window.reset();
}

void BM_FillEndCard(benchmark::State& state) { RunEndCard(state, false); }
void BM_FillEndCardMarked(benchmark::State& state) { RunEndCard(state, true); }

}  // namespace

BENCHMARK(BM_FillEndCard)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(BM_FillEndCardMarked)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();
