#pragma once
// The console's colour picker: hue, saturation, value and opacity sliders over a preview
// swatch. onValueChanged is raised with the colour whenever it changes, by a slider or by
// SetCurrentColor.
#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"

namespace OrvaGames::OrvaConsole {

class HSVColorPicker : public Engine::Behaviour {
public:
    Engine::Ref<Engine::UI::Slider> hue, saturation, value, alpha;
    Engine::Ref<Engine::UI::Image> preview;
    Engine::Event<Engine::Color> onValueChanged;

    const Engine::Color& CurrentColor() const { return color_; }
    void SetCurrentColor(const Engine::Color& c);

    void Awake() override;
    void OnDestroy() override;

private:
    void OnSlider(float);
    void ShowPreview();
    Engine::Color color_ = Engine::Color::white();
    bool setting_ = false;
};

}  // namespace OrvaGames::OrvaConsole
