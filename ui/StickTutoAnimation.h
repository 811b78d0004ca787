#pragma once
// The virtual stick's tutorial: while enabled, the knob sweeps from side to side inside its
// base and the hand rides on it, showing the player to drag. Runs on unscaled time so it keeps
// moving under any slow motion; disabling it leaves the knob where it is (the stick recentres
// it).
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/RectTransform.h"

namespace Brisk {

class StickTutoAnimation : public Engine::Behaviour {
public:
    // Authored.
    Engine::Ref<Engine::UI::RectTransform> knob;  // anchored at its base's centre
    Engine::Ref<Engine::UI::RectTransform> hand;  // a later child of the knob's base
    Engine::Vector2 handOffset{40, -90};          // canvas units from the knob to the hand
    float period = 1.6f;                          // seconds of one sweep there and back
    float reach = 0.8f;                           // fraction of the base radius swept

    void OnEnable() override;
    void Update() override;

private:
    void Pose();
    float elapsed_ = 0;
};

}  // namespace Brisk
