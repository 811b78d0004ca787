#pragma once
// Builders of the console's controls on the engine's interface widgets, so the console's
// layouts read as lists of what is on screen. Every control is a new child of `parent`; sizes
// are canvas units (a screen is 1920 high). Colours come from ConsoleWidgets::Style.
#include <string>

#include "engine/Color.h"
#include "engine/Vector2.h"
#include "engine/render/Canvas2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace OrvaGames::OrvaConsole {

class ConsoleWidgets {
public:
    struct Style {
        static constexpr Engine::Color background{0.07f, 0.08f, 0.11f, 0.97f};
        static constexpr Engine::Color bar{0.12f, 0.13f, 0.18f, 1};
        static constexpr Engine::Color field{0.18f, 0.19f, 0.25f, 1};
        static constexpr Engine::Color button{0.26f, 0.28f, 0.36f, 1};
        static constexpr Engine::Color accent{0.33f, 0.62f, 1.0f, 1};
        static constexpr Engine::Color text{0.93f, 0.94f, 0.97f, 1};
        static constexpr Engine::Color quiet{0.62f, 0.65f, 0.72f, 1};
        static constexpr Engine::Color warning{1.0f, 0.78f, 0.25f, 1};
        static constexpr Engine::Color error{1.0f, 0.38f, 0.36f, 1};
        static constexpr float textSize = 40;
        static constexpr float smallSize = 32;
    };

    // A rect under `parent` spanning anchors min..max with the given insets from them.
    static Engine::UI::RectTransform* Rect(Engine::UI::RectTransform* parent,
                                           const std::string& name, Engine::Vector2 anchorMin,
                                           Engine::Vector2 anchorMax,
                                           Engine::Vector2 offsetMin = {},
                                           Engine::Vector2 offsetMax = {});
    // A plain colour on `rt` (takes pointers when asked).
    static Engine::UI::Image* Fill(Engine::UI::RectTransform* rt, const Engine::Color& color,
                                   bool takesPointers = false);
    // A label filling `rt`.
    static Engine::UI::Text* Label(
        Engine::UI::RectTransform* rt, const std::string& text, float size = Style::textSize,
        Engine::TextAlignment alignment = Engine::TextAlignment::MiddleLeft,
        const Engine::Color& color = Style::text);
    // A button on `rt` with a centred caption (its "Caption" child).
    static Engine::UI::Button* Button(Engine::UI::RectTransform* rt, const std::string& caption,
                                      const Engine::Color& color = Style::button,
                                      float size = Style::textSize);
    // A check box on `rt`: a field-coloured square with an accent mark while on; `label` to
    // its right when not empty.
    static Engine::UI::Toggle* CheckBox(Engine::UI::RectTransform* rt, const std::string& label);
    // A one-line text field on `rt`.
    static Engine::UI::InputField* Field(Engine::UI::RectTransform* rt,
                                         Engine::UI::ContentType type);
    // A horizontal slider on `rt` with a fill and a handle.
    static Engine::UI::Slider* Slider(Engine::UI::RectTransform* rt);
    // A dropdown on `rt` showing the chosen option.
    static Engine::UI::Dropdown* Dropdown(Engine::UI::RectTransform* rt);
};

}  // namespace OrvaGames::OrvaConsole
