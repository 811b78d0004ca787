// Fill cost on a phone-sized screen (1080 x 2340) on the GL of SDL's offscreen driver (Mesa
// llvmpipe, LP_NUM_THREADS defaults to 2), frame by frame as the rasteriser draws it:
// - FillEndCard: the 2D layer of an end card, a see-through backdrop over the whole screen under
//   a rounded panel of about a million pixels. The panel's picture is opaque white inside, so its
//   inside is filled without the texture; FillEndCardMarked is the same frame with one grey
//   texel in the middle of the picture, which makes the renderer draw the panel whole through
//   the texture, as it did before. Their difference is what the plain inside saves.
// - FillGroundAndSky: the shooter's view of its tiled ground (about a million pixels of the
//   textured lit shader) under the sky gradient; PlainGround without the ground's texture and
//   SkyOnly without the ground, to tell the texture's and the sky's shares. FillGroundAndSkyFull
//   is the first drawn the long way (GlRenderer::SetViewportBands off): the sky over the rows
//   the ground fills too, and the near ground through its mipmaps.
// Process CPU time includes the rasteriser's threads.
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

#include "PhoneFrames.h"
#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas2D.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Texture2D.h"
#include "gameplay/prefabs/EnvironmentPrefabs.h"
#include "ui/Pictures.h"

using namespace Engine;

namespace {

using BenchPhone::kHeight;
using BenchPhone::kWidth;
using BenchPhone::RunFrames;

void RunEndCard(benchmark::State& state, bool marked) {
    std::shared_ptr<Texture2D> panel;
    RunFrames(
        state, marked ? "fill-end-card-marked" : "fill-end-card",
        [&] {
            // The end card's panel as the interface makes it (a texel per two canvas units).
            panel = Brisk::Pictures::RoundedRect({780, 840}, 70).texture;
            if (!marked) return;
            auto copy = std::make_shared<Texture2D>(panel->width(), panel->height());
            copy->pixels() = panel->pixels();
            copy->wrapMode = TextureWrapMode::Clamp;
            copy->SetPixel(panel->width() / 2, panel->height() / 2, Color(0.5f, 0.5f, 0.5f));
            panel = copy;
        },
        [&] {
            Canvas2D::DrawQuad({0, 0, kWidth, kHeight}, nullptr, Color(0, 0, 0, 0.55f));
            Canvas2D::DrawQuad({75, 700, 930, 1000}, panel, Color(0.11f, 0.12f, 0.2f, 0.94f));
        });
}

enum class Ground { Textured, Plain, None };

void RunGroundAndSky(benchmark::State& state, Ground kind, bool bands = true) {
    RunFrames(
        state,
        kind == Ground::Textured ? (bands ? "fill-ground" : "fill-ground-full")
        : kind == Ground::Plain  ? "fill-plain"
                                 : "fill-sky",
        [&] {
            // Eye height and tilt of the shooter's camera over its 40 x 120 ground.
            GameObject* cam = GameObject::Create("camera");
            cam->SetTag("MainCamera");
            cam->transform()->SetPosition({0, 1.8f, -2});
            cam->transform()->SetEulerAngles({8, 0, 0});
            cam->AddComponent<Camera>()->clearFlags = CameraClearFlags::Skybox;
            GameObject* sun = GameObject::Create("sun");
            sun->transform()->SetEulerAngles({50, -30, 0});
            sun->AddComponent<Light>();
            if (kind == Ground::None) return;
            auto m = Material::Create("ground", Color(0.47f, 0.71f, 0.40f));
            if (kind == Ground::Textured) {
                m->SetMainTexture(EnvironmentPrefabs::GroundTexture());
                const float tiles =
                    EnvironmentPrefabs::kGroundTile * EnvironmentPrefabs::kGroundTilesPerTexture;
                m->SetMainTextureScale({40 / tiles, 120 / tiles});
            }
            GameObject* g = CreatePrimitive(PrimitiveType::Cube, "ground");
            g->transform()->SetLocalScale({40, 1, 120});
            g->transform()->SetPosition({0, -0.5f, 50});
            g->GetComponent<MeshRenderer>()->SetSharedMaterial(m);
        },
        [] {}, bands);
}

void BM_FillEndCard(benchmark::State& state) { RunEndCard(state, false); }
void BM_FillEndCardMarked(benchmark::State& state) { RunEndCard(state, true); }
void BM_FillGroundAndSky(benchmark::State& state) { RunGroundAndSky(state, Ground::Textured); }
void BM_FillGroundAndSkyFull(benchmark::State& state) {
    RunGroundAndSky(state, Ground::Textured, false);
}
void BM_FillGroundAndSkyPlainGround(benchmark::State& state) {
    RunGroundAndSky(state, Ground::Plain);
}
void BM_FillSkyOnly(benchmark::State& state) { RunGroundAndSky(state, Ground::None); }

}  // namespace

BENCHMARK(BM_FillEndCard)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(BM_FillEndCardMarked)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();
BENCHMARK(BM_FillGroundAndSky)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();
BENCHMARK(BM_FillGroundAndSkyFull)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();
BENCHMARK(BM_FillGroundAndSkyPlainGround)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();
BENCHMARK(BM_FillSkyOnly)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
