#pragma once
// The look of an on/off switch: a rounded track tinted by the state and a knob that slides to
// the track's right end while the toggle is on, left while off. It follows the Toggle however
// the value changes (a tap, or code setting it without an event): each time it is enabled (its
// screen shown) it snaps to the value, and changes while shown slide over slideSeconds of
// unscaled time, so the switch still moves while the game is slowed or paused.
#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"  // Toggle keeps a Ref to its group

namespace Brisk {

class ToggleSwitch : public Engine::Behaviour {
public:
    // Authored.
    Engine::Ref<Engine::UI::Toggle> toggle;
    Engine::Ref<Engine::UI::Image> track;
    Engine::Ref<Engine::UI::RectTransform> knob;  // centred in the track
    Engine::Color onColor = Engine::Color::white();
    Engine::Color offColor = Engine::Color::grey();
    float knobTravel = 40.0f;    // canvas units from the centre to either end position
    float slideSeconds = 0.15f;  // unscaled

    // 0 off, 1 on, in between while sliding.
    float position() const { return position_; }

    void OnEnable() override;
    void LateUpdate() override;

private:
    void Apply();

    float position_ = 0.0f;
};

}  // namespace Brisk
