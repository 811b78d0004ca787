#pragma once
// Makes a label pulse: every frame its opacity is the curve at the game time since start,
// folded into 0..1 by ping-pong (so a curve that keeps rising blinks forever). Only the alpha
// changes; the label's colour is taken once, just before the first frame (after the builder
// that made it has wired the target).
#include "engine/AnimationCurve.h"
#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/ui/Text.h"

namespace Brisk {

class UIIdleAnimation : public Engine::Behaviour {
public:
    Engine::AnimationCurve curve;                    // empty: fully transparent
    Engine::Ref<Engine::UI::Text> textToBlink;       // preferred target
    Engine::Ref<Engine::UI::Text> TMProTextToBlink;  // target when textToBlink is not set
    Engine::Color textColor;

    void Start() override;
    void Update() override;

private:
    Engine::UI::Text* Target() const;
};

}  // namespace Brisk
