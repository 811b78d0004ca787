/*
 * Polls the toggle after each frame's updates and moves position_ linearly toward its value; Apply
 * eases that position and writes it to the knob and the track colour.
 */
#include "ui/ToggleSwitch.h"

#include <algorithm>

#include "engine/Mathf.h"
#include "engine/Time.h"

namespace Brisk {

namespace {

float Target(const Engine::UI::Toggle* toggle) { return toggle && toggle->isOn() ? 1.0f : 0.0f; }

}  // namespace

void ToggleSwitch::OnEnable() {
    position_ = Target(toggle.get());
    Apply();
}

void ToggleSwitch::LateUpdate() {
    const float target = Target(toggle.get());
    if (position_ == target) return;
    // A slideSeconds of zero or less finishes in one frame; otherwise a 0.015 s frame of a 0.15 s
    // slide moves 0.1. The min and max land exactly on the target, which the equality test above
    // needs.
    const float step = slideSeconds > 0 ? Engine::Time::unscaledDeltaTime() / slideSeconds : 1.0f;
    position_ = target > position_ ? std::min(target, position_ + step)
                                   : std::max(target, position_ - step);
    Apply();
}

void ToggleSwitch::Apply() {
    // Eased both ways, so the knob starts briskly and settles softly.
    const float t = position_ * position_ * (3.0f - 2.0f * position_);
    if (Engine::UI::RectTransform* k = knob.get())
        k->anchoredPosition.x = Engine::Mathf::LerpUnclamped(-knobTravel, knobTravel, t);
    if (Engine::UI::Image* image = track.get())
        image->color = Engine::Color::Lerp(offColor, onColor, t);
}

}  // namespace Brisk
