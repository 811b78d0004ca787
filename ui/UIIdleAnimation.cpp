/*
 * Pulses a label by writing back each frame the colour Start copied, so a tint set elsewhere later
 * is overwritten.
 */
#include "ui/UIIdleAnimation.h"

#include "engine/Mathf.h"
#include "engine/Time.h"

namespace Brisk {

Engine::UI::Text* UIIdleAnimation::Target() const {
    if (Engine::UI::Text* t = textToBlink.get()) return t;
    return TMProTextToBlink.get();
}

void UIIdleAnimation::Start() {
    if (Engine::UI::Text* t = Target()) textColor = t->color;
}

void UIIdleAnimation::Update() {
    // A curve value of 1.25 folds back to an alpha of 0.75.
    textColor.a = Engine::Mathf::PingPong(curve.Evaluate(Engine::Time::time()), 1.0f);
    if (Engine::UI::Text* t = Target()) t->color = textColor;
}

}  // namespace Brisk
