#pragma once
// The full-screen colour overlay faded in and out around the world reset. Fades run on
// unscaled time, so a kill's slow motion does not stretch them.
#include "engine/AnimationCurve.h"
#include "engine/Color.h"
#include "engine/Coroutine.h"
#include "engine/ui/Image.h"
#include "ui/ScreenUI.h"

namespace Brisk {

class ScreenFade : public ScreenUI {
public:
    // Normalised fade time 0..1 to progress 0..1 (authored); values outside 0..1 are clamped.
    Engine::AnimationCurve fadeCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    Engine::Ref<Engine::UI::Image> fadeImage;  // on the content node, found when created

    // Transparent to opaque `_color` over `_f_duration` unscaled seconds; ends shown and opaque.
    Engine::Coroutine FadeOut(float _f_duration, Engine::Color _color);
    // Opaque `_color` to transparent, then the content node is hidden. The alpha of `_color`
    // is not used by either fade.
    Engine::Coroutine FadeIn(float _f_duration, Engine::Color _color);

    void Awake() override;

private:
    Engine::Coroutine Fade(float duration, Engine::Color color, bool toOpaque);
    void SetAlpha(const Engine::Color& color, float alpha);
};

}  // namespace Brisk
