#pragma once
// A slider bound to a float member marked with the Slider layout; its range comes from the
// marker's Min and Max unless they are equal, and the value is written beside it.
#include "console/DebuggableFieldBaseGUI.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace OrvaGames::OrvaConsole {

class DebuggableSliderGUI : public DebuggableFieldBaseGUI<float> {
public:
    Engine::Ref<Engine::UI::Slider> slider;
    Engine::Ref<Engine::UI::Text> min, max, valueText;

    LayoutOption layoutOption() const override { return LayoutOption::Slider; }
    float DisplayedValue() override { return slider ? slider->value() : 0.0f; }
    void SetDisplayedValue(const float& value) override;
    void OnSliderMove(float v);
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Ref<Engine::UI::Slider> bound_;
};

}  // namespace OrvaGames::OrvaConsole
