// The 2D layer's fill cost on a phone-sized screen (1080 x 2340) on the GL of SDL's offscreen
// driver (Mesa llvmpipe, LP_NUM_THREADS defaults to 2), frame by frame as the rasteriser draws
// it, with no scene under it:
// - Fill2DPlay: the play HUD (the level bar with its pills, the coin counter, the live badges)
//   and two chat cards.
// - Fill2DWinMoment: the win card as the interface lays it out: four chat cards under a 55 %
//   backdrop over the whole screen, the card (a rounded panel of about a million pixels) with
//   its star, title, reward and button, 95 confetti strips and 25 flying coins over it.
// - Fill2DWinMomentFading: the same under the fade to black at half way.
// Counters: "pixels" the 2D layer covered (a pixel under two layers counts twice), "draws".
// Process CPU time includes the rasteriser's threads.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "PhoneFrames.h"
#include "engine/Engine.h"
#include "engine/render/Canvas2D.h"
#include "ui/Pictures.h"
#include "ui/Style.h"

using namespace Engine;

namespace {

using BenchPhone::kHeight;
using BenchPhone::kWidth;
// The interface's canvas: 1920 units high, as wide as the screen's shape makes it.
constexpr float kCanvasH = 1920, kCanvasW = kCanvasH * kWidth / kHeight;

enum class Moment { Play, Win, WinFading };

void Picture(const UI::Sprite& s, const Rect& r, const Color& tint) {
    Canvas2D::DrawQuad(r, s.texture, tint, s.uv);
}

// A comment of the live-stream overlay: a dark glass card, an avatar in a ring, two lines.
void ChatCard(float y) {
    static const UI::Sprite card = Brisk::Pictures::RoundedRect({560, 140}, 40),
                            avatar = Brisk::Pictures::Circle(), ring = Brisk::Pictures::Ring(0.08f);
    Picture(card, {36, y, 560, 150}, Brisk::Style::panel);
    Picture(avatar, {52, y + 30, 90, 90}, Color(0.9f, 0.7f, 0.5f));
    Picture(ring, {50, y + 28, 94, 94}, Color::white());
    Canvas2D::DrawText("mr_aim", {160, y + 120}, 40, Color(0.6f, 0.8f, 1),
                       TextAlignment::UpperLeft);
    Canvas2D::DrawText("Perfect aim!", {160, y + 70}, 44, Color::white(), TextAlignment::UpperLeft);
}

void Hud() {
    static const UI::Sprite pill = Brisk::Pictures::RoundedRect({190, 64}, 14),
                            counter = Brisk::Pictures::RoundedRect({400, 120}, 60),
                            track = Brisk::Pictures::RoundedRect({470, 56}, 28),
                            disc = Brisk::Pictures::Circle(), coin = Brisk::Pictures::Coin();
    Picture(disc, {60, 1700, 150, 150}, Brisk::Style::positive);
    Picture(disc, {676, 1700, 150, 150}, Color(1, 1, 1, 0.8f));
    Picture(track, {208, 1747, 470, 56}, Brisk::Style::trackDark);
    Picture(track, {214, 1753, 300, 44}, Brisk::Style::positive);
    Canvas2D::DrawText("1", {135, 1775}, 90, Color::white(), TextAlignment::MiddleCenter);
    Canvas2D::DrawText("2", {751, 1775}, 90, Brisk::Style::textDark, TextAlignment::MiddleCenter);
    Picture(pill, {36, 1530, 128, 64}, Brisk::Style::negative);
    Picture(pill, {172, 1530, 190, 64}, Brisk::Style::panel);
    Picture(counter, {450, 1510, 400, 120}, Brisk::Style::panel);
    Picture(coin, {466, 1526, 88, 88}, Color::white());
    Canvas2D::DrawText("84", {820, 1570}, 72, Color::white(), TextAlignment::MiddleRight);
}

void WinCard() {
    static const UI::Sprite card = Brisk::Pictures::RoundedRect({780, 840}, 70),
                            star = Brisk::Pictures::Star(), coin = Brisk::Pictures::Coin(),
                            button = Brisk::Pictures::RoundedRect({600, 150}, 75);
    const float x = (kCanvasW - 780) / 2, y = (kCanvasH - 840) / 2;
    Picture(card, {x, y, 780, 840}, Brisk::Style::panel.WithAlpha(0.94f));
    Picture(star, {x + 300, y + 620, 180, 180}, Brisk::Style::accent);
    Canvas2D::DrawText("Level complete!", {kCanvasW / 2, y + 605}, 84, Color::white(),
                       TextAlignment::UpperCenter);
    Canvas2D::DrawText("Reward", {kCanvasW / 2, y + 425}, Brisk::Style::smallSize,
                       Color(1, 1, 1, 0.75f), TextAlignment::MiddleCenter);
    Picture(coin, {x + 220, y + 195, 120, 120}, Color::white());
    Canvas2D::DrawText("84", {x + 500, y + 255}, 110, Brisk::Style::accent,
                       TextAlignment::MiddleLeft);
    Picture(button, {x + 90, y + 60, 600, 150}, Brisk::Style::positive);
    Canvas2D::DrawText("Next level", {kCanvasW / 2, y + 135}, 60, Color::white(),
                       TextAlignment::MiddleCenter);
}

// Confetti and coins scattered the same way every frame (a fixed sequence).
void ConfettiAndCoins() {
    static const UI::Sprite strip = Brisk::Pictures::RoundedRect({24, 44}, 5),
                            coin = Brisk::Pictures::Coin();
    std::uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / static_cast<float>(1 << 24);
    };
    const Color colours[4] = {{1, 0.2f, 0.25f, 1},
                              {0.15f, 0.45f, 1, 1},
                              {0.2f, 0.85f, 0.3f, 1},
                              {0.95f, 0.25f, 0.85f, 1}};
    for (int i = 0; i < 95; ++i) {
        const float size = 30 + 20 * next();
        Picture(strip, {next() * kCanvasW, next() * kCanvasH, size * 0.55f, size}, colours[i % 4]);
    }
    for (int i = 0; i < 25; ++i)
        Picture(coin, {next() * (kCanvasW - 85), 300 + next() * 1300, 85, 85}, Color::white());
}

void DrawMoment(Moment m) {
    Canvas2D::SetCanvasSize({kCanvasW, kCanvasH});
    Hud();
    for (int i = 0; i < (m == Moment::Play ? 2 : 4); ++i) ChatCard(120 + 175.0f * i);
    if (m == Moment::Play) return;
    Canvas2D::DrawQuad({0, 0, kCanvasW, kCanvasH}, nullptr, {0.02f, 0.03f, 0.08f, 0.55f});
    WinCard();
    ConfettiAndCoins();
    if (m == Moment::WinFading)
        Canvas2D::DrawQuad({0, 0, kCanvasW, kCanvasH}, nullptr, Color(0, 0, 0, 0.5f));
}

void RunMoment(benchmark::State& state, Moment m, const char* name) {
    BenchPhone::RunFrames(
        state, name, [] {}, [m] { DrawMoment(m); });
}

void BM_Fill2DPlay(benchmark::State& state) { RunMoment(state, Moment::Play, "fill2d-play"); }
void BM_Fill2DWinMoment(benchmark::State& state) { RunMoment(state, Moment::Win, "fill2d-win"); }
void BM_Fill2DWinMomentFading(benchmark::State& state) {
    RunMoment(state, Moment::WinFading, "fill2d-win-fading");
}

}  // namespace

BENCHMARK(BM_Fill2DPlay)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(BM_Fill2DWinMoment)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();
BENCHMARK(BM_Fill2DWinMomentFading)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();
