#pragma once
// Frames of a phone-sized screen (1080 x 2340) on the GL of SDL's offscreen driver (Mesa
// llvmpipe, LP_NUM_THREADS defaults to 2), timed as the rasteriser draws them to the end: the
// fill benchmarks' common runner.
#include <benchmark/benchmark.h>

#include <functional>

namespace BenchPhone {

constexpr int kWidth = 1080, kHeight = 2340;

// Opens the hidden window, lets `build` make the scene, then times frames, each drawn to the
// end; `beforeFrame` issues the frame's 2D draws. `bands`: GlRenderer::SetViewportBands.
// BRISK_BENCH_SCREENSHOT=DIR writes the frame being timed to DIR/<name>.png, to look at.
// Counters: "draws" and "pixels" (what the 2D layer covered; a pixel under two layers counts
// twice) of the last frame.
void RunFrames(benchmark::State& state, const char* name, const std::function<void()>& build,
               const std::function<void()>& beforeFrame, bool bands = true);

}  // namespace BenchPhone
