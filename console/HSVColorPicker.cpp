/*
 * Keeps one colour in step with four sliders and a preview. SetCurrentColor splits a colour into
 * slider positions, and OnSlider rebuilds the colour from them; both end by raising
 * onValueChanged, the former only if the colour differs.
 */
#include "console/HSVColorPicker.h"

namespace OrvaGames::OrvaConsole {

void HSVColorPicker::Awake() {
    for (auto* s : {hue.get(), saturation.get(), value.get(), alpha.get()})
        if (s) s->onValueChanged.Add(this, &HSVColorPicker::OnSlider);
    ShowPreview();
}

void HSVColorPicker::OnDestroy() {
    for (auto* s : {hue.get(), saturation.get(), value.get(), alpha.get()})
        if (s) s->onValueChanged.Remove(this, &HSVColorPicker::OnSlider);
}

void HSVColorPicker::SetCurrentColor(const Engine::Color& c) {
    // Compared before color_ is overwritten.
    const bool changed = !(c == color_);
    color_ = c;
    float h = 0, s = 0, v = 0;
    Engine::Color::RGBToHSV(c, h, s, v);
    // While set, OnSlider ignores calls, so half-updated sliders cannot overwrite color_.
    setting_ = true;
    if (hue) hue->SetValueWithoutNotify(h);
    if (saturation) saturation->SetValueWithoutNotify(s);
    if (value) value->SetValueWithoutNotify(v);
    if (alpha) alpha->SetValueWithoutNotify(c.a);
    setting_ = false;
    ShowPreview();
    if (changed) onValueChanged.Raise(color_);
}

void HSVColorPicker::OnSlider(float) {
    if (setting_) return;
    // Missing sliders count as hue 0, saturation 0, full value and full opacity.
    Engine::Color c = Engine::Color::HSVToRGB(
        hue ? hue->value() : 0, saturation ? saturation->value() : 0, value ? value->value() : 1);
    c.a = alpha ? alpha->value() : 1;
    color_ = c;
    ShowPreview();
    onValueChanged.Raise(color_);
}

void HSVColorPicker::ShowPreview() {
    if (preview) preview->color = color_;
}

}  // namespace OrvaGames::OrvaConsole
