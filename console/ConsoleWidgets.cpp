/*
 * Builds the console's controls by adding components and child rects to a rect the caller
 * supplies. Rect(), Fill() and Label() are the base pieces, and the larger builders combine them
 * and hand the resulting parts to the widget component, which is returned for the caller to wire
 * up.
 */
#include "console/ConsoleWidgets.h"

#include "engine/GameObject.h"

namespace OrvaGames::OrvaConsole {

using namespace Engine::UI;
using Engine::Vector2;

// Offsets are measured from the anchors, so an inset is positive in offsetMin and negative in
// offsetMax: {16, 16} and {-16, -16} inside an 80 x 80 box leave 48 x 48.
RectTransform* ConsoleWidgets::Rect(RectTransform* parent, const std::string& name,
                                    Vector2 anchorMin, Vector2 anchorMax, Vector2 offsetMin,
                                    Vector2 offsetMax) {
    RectTransform* rt = RectTransform::Create(name, parent);
    rt->SetAnchors(anchorMin, anchorMax);
    // Start with the rect lying exactly on its anchors, so the two offsets alone decide its size
    // and place.
    rt->sizeDelta = {0, 0};
    rt->anchoredPosition = {0, 0};
    rt->SetOffsetMin(offsetMin);
    rt->SetOffsetMax(offsetMax);
    return rt;
}

Image* ConsoleWidgets::Fill(RectTransform* rt, const Engine::Color& color, bool takesPointers) {
    Image* image = rt->gameObject()->AddComponent<Image>();
    image->color = color;
    image->raycastTarget = takesPointers;
    return image;
}

Text* ConsoleWidgets::Label(RectTransform* rt, const std::string& text, float size,
                            Engine::TextAlignment alignment, const Engine::Color& color) {
    Text* label = rt->gameObject()->AddComponent<Text>();
    label->text = text;
    label->fontSize = size;
    label->alignment = alignment;
    label->color = color;
    return label;
}

// Adds an Image to `rt` itself, and the caption goes on a child rect that spans the whole button.
Engine::UI::Button* ConsoleWidgets::Button(RectTransform* rt, const std::string& caption,
                                           const Engine::Color& color, float size) {
    Fill(rt, color, true);
    auto* button = rt->gameObject()->AddComponent<Engine::UI::Button>();
    Label(Rect(rt, "Caption", {0, 0}, {1, 1}), caption, size, Engine::TextAlignment::MiddleCenter);
    return button;
}

Toggle* ConsoleWidgets::CheckBox(RectTransform* rt, const std::string& label) {
    auto* toggle = rt->gameObject()->AddComponent<Toggle>();
    RectTransform* box = RectTransform::Create("Box", rt);
    box->PlaceAt({0, 0.5f}, {0, 0}, {80, 80});
    // Pivot and anchor share the left-middle point, so the box starts at the left edge of `rt` and
    // is centred in its height.
    box->pivot = {0, 0.5f};
    toggle->targetGraphic = Fill(box, Style::field, true);
    RectTransform* mark = Rect(box, "Checkmark", {0, 0}, {1, 1}, {16, 16}, {-16, -16});
    toggle->graphic = Fill(mark, Style::accent);
    // The left inset of 96 is the 80-wide box plus a gap of 16.
    if (!label.empty())
        Label(Rect(rt, "Label", {0, 0}, {1, 1}, {96, 0}, {0, 0}), label, Style::smallSize + 4);
    return toggle;
}

InputField* ConsoleWidgets::Field(RectTransform* rt, ContentType type) {
    Fill(rt, Style::field, true);
    auto* field = rt->gameObject()->AddComponent<InputField>();
    field->contentType = type;
    // The text sits on a child inset by 16 on both sides, while the background covers all of `rt`.
    field->textComponent = Label(Rect(rt, "Text", {0, 0}, {1, 1}, {16, 0}, {-16, 0}), "",
                                 Style::textSize, Engine::TextAlignment::MiddleLeft);
    field->textComponent->horizontalOverflow = HorizontalWrapMode::Overflow;
    return field;
}

// Track, fill area and handle area share side insets of 20, half the handle's width of 40, so a
// handle centred on either end stays within `rt`. Track and handle take pointers; the fill does
// not.
Engine::UI::Slider* ConsoleWidgets::Slider(RectTransform* rt) {
    auto* slider = rt->gameObject()->AddComponent<Engine::UI::Slider>();
    RectTransform* track = Rect(rt, "Track", {0, 0.5f}, {1, 0.5f}, {20, -10}, {-20, 10});
    Fill(track, Style::field, true);
    RectTransform* fillArea = Rect(rt, "Fill Area", {0, 0.5f}, {1, 0.5f}, {20, -10}, {-20, 10});
    // Both anchors lie on the left edge with no insets, so the fill starts with zero width.
    RectTransform* fill = Rect(fillArea, "Fill", {0, 0}, {0, 1});
    Fill(fill, Style::accent);
    // A little shorter than the slider, so stacked sliders keep their handles apart.
    RectTransform* handleArea = Rect(rt, "Handle Area", {0, 0}, {1, 1}, {20, 4}, {-20, -4});
    RectTransform* handle = RectTransform::Create("Handle", handleArea);
    // Stretched over the height of its area by the anchors; only the width comes from sizeDelta.
    handle->SetAnchors({0, 0}, {0, 1});
    handle->sizeDelta = {40, 0};
    Fill(handle, Style::text, true);
    slider->fillRect = fill;
    slider->handleRect = handle;
    slider->targetGraphic = handle->gameObject()->GetComponent<Image>();
    return slider;
}

Engine::UI::Dropdown* ConsoleWidgets::Dropdown(RectTransform* rt) {
    Fill(rt, Style::field, true);
    auto* dropdown = rt->gameObject()->AddComponent<Engine::UI::Dropdown>();
    // The right inset of 60 keeps the caption's rect clear of the arrow column, which is 60 wide.
    dropdown->captionText = Label(Rect(rt, "Label", {0, 0}, {1, 1}, {16, 0}, {-60, 0}), "");
    Label(Rect(rt, "Arrow", {1, 0}, {1, 1}, {-60, 0}, {0, 0}), "v", Style::textSize,
          Engine::TextAlignment::MiddleCenter, Style::quiet);
    dropdown->itemFontSize = Style::textSize;
    dropdown->itemHeight = 90;
    return dropdown;
}

}  // namespace OrvaGames::OrvaConsole
