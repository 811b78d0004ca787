/*
 * Passes colours between the picker and the base class, which polls the member each frame and
 * writes edits back.
 */
#pragma once
// The HSV colour picker bound to a colour member.
#include "console/DebuggableFieldBaseGUI.h"
#include "console/HSVColorPicker.h"

namespace OrvaGames::OrvaConsole {

class DebuggableColorGUI : public DebuggableFieldBaseGUI<Engine::Color> {
public:
    Engine::Ref<HSVColorPicker> colorPicker;

    Engine::Color DisplayedValue() override {
        // Without a picker a default colour stands in, so the comparison in LateUpdate still has a
        // value.
        return colorPicker ? colorPicker->CurrentColor() : Engine::Color{};
    }
    void SetDisplayedValue(const Engine::Color& value) override {
        if (colorPicker) colorPicker->SetCurrentColor(value);
    }
    void OnColorChange(Engine::Color c) { UpdateValue(c); }
    void OnEnable() override;
    void OnDisable() override;

private:
    // The picker that holds our handler, or null while not subscribed.
    Engine::Ref<HSVColorPicker> bound_;
};

}  // namespace OrvaGames::OrvaConsole
