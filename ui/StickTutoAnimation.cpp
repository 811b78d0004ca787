#include "ui/StickTutoAnimation.h"

#include <cmath>
#include <numbers>

#include "engine/GameObject.h"
#include "engine/Time.h"

namespace Brisk {

void StickTutoAnimation::OnEnable() {
    elapsed_ = 0;
    Pose();
}

void StickTutoAnimation::Update() {
    elapsed_ += Engine::Time::unscaledDeltaTime();
    Pose();
}

void StickTutoAnimation::Pose() {
    Engine::UI::RectTransform* k = knob.get();
    if (!k || period <= 0) return;
    Engine::Transform* baseT = k->transform()->parent();
    Engine::UI::RectTransform* base =
        baseT ? Engine::UI::RectTransform::Find(baseT->gameObject()) : nullptr;
    const float radius = base ? base->size().x * 0.5f : 0;
    const float phase = 2 * std::numbers::pi_v<float> * elapsed_ / period;
    // A flat figure of eight: mostly sideways, with a little lift at the ends.
    k->anchoredPosition = {radius * reach * std::sin(phase),
                           radius * reach * 0.25f * std::sin(2 * phase)};
    // The hand is anchored at the base's centre like the knob, so it rides along.
    if (Engine::UI::RectTransform* h = hand.get())
        h->anchoredPosition = k->anchoredPosition + handOffset;
}

}  // namespace Brisk
