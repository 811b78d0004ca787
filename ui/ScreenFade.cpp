/*
 * Runs both fades through one coroutine that shows the content node, then sets the image's alpha
 * once a frame from the curve. The colour is passed in with each fade.
 */
#include "ui/ScreenFade.h"

namespace Brisk {

void ScreenFade::Awake() {
    ScreenUI::Awake();
    if (Engine::GameObject* content = parentGO.get())
        fadeImage = content->GetComponentInChildren<Engine::UI::Image>(true);
}

Engine::Coroutine ScreenFade::FadeOut(float _f_duration, Engine::Color _color) {
    return Fade(_f_duration, _color, true);
}

Engine::Coroutine ScreenFade::FadeIn(float _f_duration, Engine::Color _color) {
    return Fade(_f_duration, _color, false);
}

void ScreenFade::SetAlpha(const Engine::Color& color, float alpha) {
    if (Engine::UI::Image* image = fadeImage.get()) image->color = color.WithAlpha(alpha);
}

Engine::Coroutine ScreenFade::Fade(float duration, Engine::Color color, bool toOpaque) {
    const double start = Engine::Time::unscaledTime();
    if (Engine::GameObject* content = parentGO.get()) content->SetActive(true);
    for (;;) {
        const double elapsed = Engine::Time::unscaledTime() - start;
        // Tested before the division, so a duration of zero or less goes straight to the end
        // state.
        if (!(elapsed < duration)) break;
        const float progress =
            Engine::Mathf::Clamp01(fadeCurve.Evaluate(static_cast<float>(elapsed / duration)));
        SetAlpha(color, toOpaque ? progress : 1.0f - progress);
        co_await Engine::NextFrame();
    }
    // The last frame in the loop falls short of the full duration, so the exact end value is set
    // here.
    SetAlpha(color, toOpaque ? 1.0f : 0.0f);
    if (!toOpaque)
        if (Engine::GameObject* content = parentGO.get()) content->SetActive(false);
}

}  // namespace Brisk
