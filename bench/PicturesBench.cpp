// Making the interface's pictures: each is shaded pixel by pixel the first time it is drawn,
// so its cost lands in that frame (the end card's star, coin and card appear together at the
// moment a level is won). One iteration makes one picture's pixels again.
#include <benchmark/benchmark.h>

#include <functional>

#include "engine/render/Texture2D.h"
#include "engine/ui/Sprite.h"
#include "ui/Pictures.h"

namespace {

using namespace Brisk;

void MakePixels(benchmark::State& state, const std::function<Engine::UI::Sprite()>& picture) {
    const Engine::UI::Sprite sprite = picture();
    const Engine::Texture2D& t = *sprite.texture;
    for (auto _ : state) {
        t.PixelsUploaded();  // drops the pixels, so the next read makes them again
        benchmark::DoNotOptimize(t.pixels().data());
    }
    state.counters["pixels"] = t.width() * t.height();
}

void BM_PictureStar(benchmark::State& s) {
    MakePixels(s, [] { return Pictures::Star(); });
}
void BM_PictureCoin(benchmark::State& s) {
    MakePixels(s, [] { return Pictures::Coin(); });
}
void BM_PictureGear(benchmark::State& s) {
    MakePixels(s, [] { return Pictures::Gear(); });
}
void BM_PictureHeart(benchmark::State& s) {
    MakePixels(s, [] { return Pictures::Heart(); });
}
void BM_PictureRing(benchmark::State& s) {
    MakePixels(s, [] { return Pictures::Ring(10); });
}
// The end card's panel (its size in canvas units).
void BM_PictureCard(benchmark::State& s) {
    MakePixels(s, [] { return Pictures::RoundedRect({780, 840}, 70); });
}
BENCHMARK(BM_PictureStar)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PictureCoin)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PictureGear)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PictureHeart)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PictureRing)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PictureCard)->Unit(benchmark::kMicrosecond);

}  // namespace
