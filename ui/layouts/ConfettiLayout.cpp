// The win card's confetti: a few emitters along the top edge of the screen, each throwing
// strips of its own two colours (a particle's colour is a blend of its emitter's pair, so
// several emitters give the mix of bright colours), falling and swaying over the card. Each
// emitter plays through its EndGameParticles after a win and is cleared by the reset.
#include "engine/render/Gradient.h"
#include "engine/ui/UIParticles.h"
#include "ui/EndGameParticles.h"
#include "ui/Pictures.h"
#include "ui/ScreenLayouts.h"

namespace Brisk::Layouts {

using Engine::Color;
using Engine::UI::RectTransform;
using Engine::UI::UIParticles;

namespace {

struct Palette {
    const char* name;
    Color a, b;
    bool stars;  // stars instead of strips
};

}  // namespace

void BuildWinConfetti(RectTransform* parent) {
    static const Palette palettes[] = {
        {"ConfettiRed", {1.0f, 0.2f, 0.25f, 1}, {1.0f, 0.55f, 0.1f, 1}, false},
        {"ConfettiBlue", {0.15f, 0.45f, 1.0f, 1}, {0.2f, 0.9f, 1.0f, 1}, false},
        {"ConfettiGreen", {0.2f, 0.85f, 0.3f, 1}, {0.75f, 1.0f, 0.2f, 1}, false},
        {"ConfettiPink", {0.95f, 0.25f, 0.85f, 1}, {1.0f, 0.6f, 0.8f, 1}, false},
        {"ConfettiGold", {1.0f, 0.82f, 0.15f, 1}, {1.0f, 0.95f, 0.55f, 1}, true},
    };
    const Engine::UI::Sprite strip = Pictures::RoundedRect({24, 44}, 5);
    const Engine::UI::Sprite star = Pictures::Star();
    for (const Palette& p : palettes) {
        // A band just above the top edge: confetti falls in from off screen.
        RectTransform* band = RectTransform::Create(p.name, parent);
        band->SetAnchors({0, 1}, {1, 1});
        band->pivot = {0.5f, 0.0f};
        band->anchoredPosition = {0, 0};
        band->sizeDelta = {0, 160};
        auto* fx = band->gameObject()->AddComponent<UIParticles>();
        fx->sprite = p.stars ? star : strip;
        fx->startColorMin = p.a;
        fx->startColorMax = p.b;
        fx->burstCount = p.stars ? 5 : 12;
        fx->rateOverTime = p.stars ? 2.5f : 7.0f;
        fx->duration = 3.5f;
        fx->maxParticles = 64;
        fx->startLifetime = {3.0f, 4.6f};
        fx->startSpeed = {120.0f, 520.0f};
        fx->startSize = p.stars ? Engine::MinMax(40.0f, 62.0f) : Engine::MinMax(30.0f, 50.0f);
        fx->emissionAngle = 270.0f;  // down
        fx->spreadAngle = 35.0f;
        fx->gravity = {0.0f, -420.0f};
        fx->swayAmplitude = 55.0f;
        fx->swayFrequency = 0.9f;
        // Slow motion after the last kill must not freeze the celebration.
        fx->useUnscaledTime = true;
        fx->colorOverLifetime = {
            {0.0f, Color::white()}, {0.8f, Color::white()}, {1.0f, Color::white().WithAlpha(0.0f)}};
        band->gameObject()->AddComponent<EndGameParticles>();
    }
}

}  // namespace Brisk::Layouts
