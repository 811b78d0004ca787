/*
 * Each builder here receives a GameObject, sizes its root, adds one widget component and creates
 * the child controls that the component's public references point to. All() and GroupBox() hand
 * the builders to the prefab catalogue under fixed names and return the resulting prefabs. The
 * builders wire the step buttons and drag areas themselves; widgets such as the bool and float
 * ones subscribe to their main control in their own OnEnable. A reference left unset in a builder
 * therefore leaves that widget without its control.
 */
#include "console/DebugWidgetTemplates.h"

#include "console/ButtonLongPress.h"
#include "console/ConsoleWidgets.h"
#include "console/DebugStepButton.h"
#include "console/DebuggableActionGUI.h"
#include "console/DebuggableBoolGUI.h"
#include "console/DebuggableColorGUI.h"
#include "console/DebuggableEnumGUI.h"
#include "console/DebuggableFloatGUI.h"
#include "console/DebuggableGroupGUI.h"
#include "console/DebuggableIntGUI.h"
#include "console/DebuggableJoystickGUI.h"
#include "console/DebuggableSliderGUI.h"
#include "console/DebuggableStringGUI.h"
#include "console/DebuggableVector2GUI.h"
#include "console/DebuggableVector3GUI.h"
#include "console/DebuggableZoomSliderGUI.h"
#include "console/HSVColorPicker.h"
#include "console/ValueSlider.h"
#include "engine/GameObject.h"

namespace OrvaGames::OrvaConsole {

namespace {

using Engine::TextAlignment;
using Engine::Vector2;
using Engine::UI::ContentType;
using Engine::UI::RectTransform;
using S = ConsoleWidgets::Style;
using W = ConsoleWidgets;

// Height of the single-row widgets; the slider, joystick and colour builders pass their own larger
// heights.
constexpr float kRow = 130;

// Both anchors sit on the parent's top left corner, so sizeDelta is the plain size and positions
// count from that corner. The width of 480 is only a start: DebuggableGroupGUI::FitWidth
// overwrites it for widgets in a group.
RectTransform* Root(Engine::GameObject& go, float height) {
    RectTransform* rt = RectTransform::Of(&go);
    rt->SetAnchors({0, 1}, {0, 1});
    rt->pivot = {0, 1};
    rt->sizeDelta = {480, height};
    return rt;
}

// The record's name, at the left of the widget (or along its top when `top`).
Engine::UI::Text* NameLabel(RectTransform* rt, float rightFraction, bool top = false) {
    // The top form is a band from 4 to 60 units below the upper edge, whatever the widget's
    // height. The other form takes the full height and ends at `rightFraction` of the width.
    RectTransform* l = top ? W::Rect(rt, "Label", {0, 1}, {1, 1}, {16, -60}, {-16, -4})
                           : W::Rect(rt, "Label", {0, 0}, {rightFraction, 1}, {16, 0}, {-8, 0});
    return W::Label(l, "", S::smallSize, TextAlignment::MiddleLeft, S::quiet);
}

// A number field that is also its drag area, from `x0` to `x1` (fractions of the width).
Engine::UI::InputField* NumberField(RectTransform* rt, const char* name, float x0, float x1,
                                    ContentType type, ValueSlider*& drag) {
    // The inset of 16 above and below leaves a field 98 high in a 130 row.
    RectTransform* f = W::Rect(rt, name, {x0, 0}, {x1, 1}, {4, 16}, {-4, -16});
    Engine::UI::InputField* field = W::Field(f, type);
    // The drag component shares the field's object. It goes back through `drag` because only the
    // caller knows the widget type whose handler must be added to onDragged.
    drag = f->gameObject()->AddComponent<ValueSlider>();
    return field;
}

// "-" and "+" step buttons at the widget's right end; a hold repeats with a growing step.
void StepButtons(RectTransform* rt, std::function<void(float)> increment, float step) {
    // Index 0 is minus and index 1 is plus; the name, caption, offset and sign below all depend on
    // that order.
    for (int i = 0; i < 2; ++i) {
        // Both anchors are on the right edge, so the offsets count back from it: minus covers -176
        // to -96 and plus -88 to -8. Each is 80 wide with a gap of 8, and the pair fits in the 180
        // units that BuildNumber keeps free.
        RectTransform* b = W::Rect(rt, i ? "Plus" : "Minus", {1, 0}, {1, 1},
                                   {-176.0f + 88.0f * static_cast<float>(i), 22},
                                   {-96.0f + 88.0f * static_cast<float>(i), -22});
        auto* button = W::Button(b, i ? "+" : "-");
        auto* hold = b->gameObject()->AddComponent<ButtonLongPress>();
        hold->button = button;
        auto* wiring = b->gameObject()->AddComponent<DebugStepButton>();
        // Each button holds its own copy of the function, so nothing here has to outlive this
        // call.
        wiring->increment = increment;
        wiring->step = step;
        // The sign lives in the wiring, so both buttons share one `increment`: with a step of 0.1,
        // a click on minus passes -0.1.
        wiring->sign = i ? 1.0f : -1.0f;
        button->onClick.Add(wiring, &DebugStepButton::OnClick);
        hold->onLongPress.Add(wiring, &DebugStepButton::OnLongPress);
    }
}

void BuildAction(Engine::GameObject& go) {
    RectTransform* rt = Root(go, kRow);
    auto* w = go.AddComponent<DebuggableActionGUI>();
    RectTransform* b = W::Rect(rt, "Button", {0, 0}, {1, 1}, {8, 16}, {-8, -16});
    w->button = W::Button(b, "", S::accent, S::smallSize);
    // The label is the button's own caption, so the lookup depends on W::Button naming that child
    // "Caption"; a rename there must be repeated here.
    w->label = b->transform()->Find("Caption")->gameObject()->GetComponent<Engine::UI::Text>();
}

void BuildBool(Engine::GameObject& go) {
    RectTransform* rt = Root(go, kRow);
    auto* w = go.AddComponent<DebuggableBoolGUI>();
    RectTransform* t = W::Rect(rt, "Toggle", {0, 0}, {1, 1}, {16, 0}, {-8, 0});
    w->toggle = W::CheckBox(t, "");
    // The label is a child of the toggle's rectangle and starts 100 units in, which keeps the left
    // end free for the check box.
    w->label = W::Label(W::Rect(t, "Label", {0, 0}, {1, 1}, {100, 0}, {0, 0}), "", S::smallSize,
                        TextAlignment::MiddleLeft, S::quiet);
}

// G must offer `label`, `inputField`, OnDragged and Increment(float). `step` is the amount of one
// click, while a hold supplies its own amounts.
template <class G>
void BuildNumber(Engine::GameObject& go, ContentType type, float step) {
    RectTransform* rt = Root(go, kRow);
    auto* w = go.AddComponent<G>();
    w->label = NameLabel(rt, 0.42f);
    // The area runs from 42% of the width to 180 units before the right edge. At the starting
    // width of 480 that is 201.6 to 300, so about 98 units for the field.
    RectTransform* area = W::Rect(rt, "Value", {0.42f, 0}, {1, 1}, {0, 0}, {-180, 0});
    ValueSlider* drag = nullptr;
    w->inputField = NumberField(area, "Field", 0, 1, type, drag);
    drag->onDragged.Add(w, &G::OnDragged);
    // The lambda is stored in the buttons' wiring, so it captures a Ref and tests it before each
    // call; without a widget behind it a step does nothing.
    Engine::Ref<G> ref = w;
    StepButtons(
        rt,
        [ref](float d) {
            if (ref) ref->Increment(d);
        },
        step);
}

void BuildSlider(Engine::GameObject& go) {
    RectTransform* rt = Root(go, 170);
    auto* w = go.AddComponent<DebuggableSliderGUI>();
    w->fullWidth = true;
    w->label = NameLabel(rt, 1, true);
    // The value shares the name's band at the top; it is right-aligned in the right half while the
    // name is left-aligned.
    w->valueText = W::Label(W::Rect(rt, "Value", {0.5f, 1}, {1, 1}, {0, -60}, {-16, -4}), "0",
                            S::smallSize, TextAlignment::MiddleRight, S::text);
    // With a height of 170, the bar gets the 98 units between the 8 at the bottom and the 64 kept
    // for the top band.
    RectTransform* bar = W::Rect(rt, "Bar", {0, 0}, {1, 1}, {16, 8}, {-16, -64});
    w->min = W::Label(W::Rect(bar, "Min", {0, 0}, {0, 1}, {0, 0}, {90, 0}), "0", S::smallSize,
                      TextAlignment::MiddleLeft, S::quiet);
    w->max = W::Label(W::Rect(bar, "Max", {1, 0}, {1, 1}, {-90, 0}, {0, 0}), "1", S::smallSize,
                      TextAlignment::MiddleRight, S::quiet);
    // The 100 units on each side clear the 90-wide end labels and leave a gap of 10.
    w->slider = W::Slider(W::Rect(bar, "Slider", {0, 0}, {1, 1}, {100, 0}, {-100, 0}));
}

void BuildZoomSlider(Engine::GameObject& go) {
    RectTransform* rt = Root(go, kRow);
    auto* w = go.AddComponent<DebuggableZoomSliderGUI>();
    w->fullWidth = true;
    w->label = NameLabel(rt, 0.3f);
    w->slider = W::Slider(W::Rect(rt, "Slider", {0.3f, 0}, {1, 1}, {0, 20}, {-16, -20}));
    // The range is set before the value so that 0 is already its middle, and the value is set
    // without notification because building is not an edit.
    w->slider->minValue = -1;
    w->slider->maxValue = 1;
    w->slider->SetValueWithoutNotify(0);
}

// N must be 2 or 3, since the arrays below have three places. G needs the X and Y fields and drag
// handlers, and for N == 3 the Z ones as well.
template <class G, int N>
void BuildVector(Engine::GameObject& go) {
    RectTransform* rt = Root(go, kRow);
    auto* w = go.AddComponent<G>();
    w->fullWidth = true;
    w->label = NameLabel(rt, 0.3f);
    const char* axes[3] = {"X", "Y", "Z"};
    Engine::UI::InputField* fields[3] = {};
    ValueSlider* drags[3] = {};
    for (int i = 0; i < N; ++i) {
        // The right 70% is split into N equal columns. For N = 2 they start at 0.3 and 0.65; for N
        // = 3 at 0.3, about 0.533 and about 0.767. The float operand keeps the division from being
        // a whole-number one.
        const float x0 = 0.3f + 0.7f * static_cast<float>(i) / N;
        const float x1 = 0.3f + 0.7f * static_cast<float>(i + 1) / N;
        W::Label(W::Rect(rt, std::string(axes[i]) + " Axis", {x0, 0}, {x0, 1}, {4, 0}, {40, 0}),
                 axes[i], S::smallSize, TextAlignment::MiddleCenter, S::quiet);
        // The cell begins 40 units into its column, just after the axis letter.
        RectTransform* cell = W::Rect(rt, std::string(axes[i]), {x0, 0}, {x1, 1}, {40, 0}, {0, 0});
        fields[i] = NumberField(cell, "Field", 0, 1, ContentType::DecimalNumber, drags[i]);
    }
    w->inputFieldX = fields[0];
    w->inputFieldY = fields[1];
    drags[0]->onDragged.Add(w, &G::OnXDragged);
    drags[1]->onDragged.Add(w, &G::OnYDragged);
    // The branch is discarded at compile time for N == 2, so a two-component widget need not have
    // any Z members.
    if constexpr (N == 3) {
        w->inputFieldZ = fields[2];
        drags[2]->onDragged.Add(w, &G::OnZDragged);
    }
}

void BuildJoystick(Engine::GameObject& go) {
    RectTransform* rt = Root(go, 320);
    auto* w = go.AddComponent<DebuggableJoystickGUI>();
    w->fullWidth = true;
    w->label = NameLabel(rt, 0.5f);
    RectTransform* bg = RectTransform::Create("Background", rt);
    // The pad is 280 square in a widget 320 high, which leaves 40 units of spare height.
    bg->PlaceAt({1, 0.5f}, {-170, 0}, {280, 280});
    W::Fill(bg, S::field, true);
    // As a child of the pad, the knob is positioned relative to it, and its zero offset is the
    // pad's centre.
    RectTransform* knob = RectTransform::Create("Knob", bg);
    knob->PlaceAt({0.5f, 0.5f}, {0, 0}, {110, 110});
    W::Fill(knob, S::accent);
    w->Background = bg;
    w->Knob = knob;
}

void BuildColor(Engine::GameObject& go) {
    RectTransform* rt = Root(go, 330);
    auto* w = go.AddComponent<DebuggableColorGUI>();
    w->fullWidth = true;
    w->label = NameLabel(rt, 1, true);
    // Below the name band the picker keeps 330 - 64 - 8 = 258 units of height for its four rows.
    RectTransform* pickerRt = W::Rect(rt, "HSV Picker", {0, 0}, {1, 1}, {16, 8}, {-16, -64});
    auto* picker = pickerRt->gameObject()->AddComponent<HSVColorPicker>();
    RectTransform* swatch = W::Rect(pickerRt, "Preview", {0, 0}, {0, 1}, {0, 8}, {150, -8});
    picker->preview = W::Fill(swatch, Engine::Color::white());
    const char* names[4] = {"H", "S", "V", "A"};
    Engine::UI::Slider* sliders[4] = {};
    for (int i = 0; i < 4; ++i) {
        // Rows go from the top down, a quarter of the height each: i = 0 covers 0.75 to 1 and i =
        // 3 covers 0 to 0.25.
        const float y1 = 1.0f - 0.25f * static_cast<float>(i), y0 = y1 - 0.25f;
        W::Label(W::Rect(pickerRt, std::string(names[i]) + " Name", {0, y0}, {0, y1}, {170, 0},
                         {210, 0}),
                 names[i], S::smallSize, TextAlignment::MiddleCenter, S::quiet);
        sliders[i] = W::Slider(W::Rect(pickerRt, names[i], {0, y0}, {1, y1}, {210, 0}, {0, 0}));
    }
    // Sliders are matched to channels by position, so this order must follow the `names` array.
    picker->hue = sliders[0];
    picker->saturation = sliders[1];
    picker->value = sliders[2];
    picker->alpha = sliders[3];
    w->colorPicker = picker;
}

void BuildString(Engine::GameObject& go) {
    RectTransform* rt = Root(go, kRow);
    auto* w = go.AddComponent<DebuggableStringGUI>();
    w->label = NameLabel(rt, 0.42f);
    // Standard content accepts free text, unlike the number fields.
    w->text = W::Field(W::Rect(rt, "Field", {0.42f, 0}, {1, 1}, {0, 16}, {-8, -16}),
                       ContentType::Standard);
}

void BuildEnum(Engine::GameObject& go) {
    RectTransform* rt = Root(go, kRow);
    auto* w = go.AddComponent<DebuggableEnumGUI>();
    w->label = NameLabel(rt, 0.42f);
    // The dropdown starts without options; DebuggableEnumGUI::RefreshUI fills them from the
    // enumeration bound to the widget.
    w->dropdown = W::Dropdown(W::Rect(rt, "Dropdown", {0.42f, 0}, {1, 1}, {0, 16}, {-8, -16}));
}

void BuildGroupBox(Engine::GameObject& go) {
    RectTransform* rt = RectTransform::Of(&go);
    rt->SetAnchors({0, 1}, {0, 1});
    rt->pivot = {0, 1};
    // The width is a start value that FitWidth replaces, and with fitHeight on, so is the height.
    rt->sizeDelta = {1000, 100};
    W::Fill(rt, {1, 1, 1, 0.04f});
    auto* box = go.AddComponent<DebuggableGroupGUI>();
    auto* layout = go.AddComponent<Engine::UI::FlowLayoutGroup>();
    layout->padding = {12, 12, 12, 12};
    layout->spacing = {12, 8};
    layout->fitHeight = true;
    // The box needs this reference because FitWidth reads the padding and spacing from it when it
    // shares out the width.
    box->layout = layout;
    // The header: a toggle over the title row, with its fold arrow.
    // The first thing in the flow, a whole row 60 high; hidden for the unnamed group.
    RectTransform* header = RectTransform::Create("Header", rt);
    // 976 is the starting width of 1000 less the padding of 12 on each side; FitWidth keeps the
    // two in step afterwards.
    header->sizeDelta = {976, 60};
    // The toggle sits on the header object itself, so the whole title row folds the group and not
    // just the arrow.
    auto* toggle = header->gameObject()->AddComponent<Engine::UI::Toggle>();
    toggle->targetGraphic = W::Fill(header, S::bar, true);
    RectTransform* arrow = RectTransform::Create("Foldout", header);
    // DebuggableGroupGUI::OnToggle turns this arrow: unrotated when open, by -90 degrees when
    // folded.
    arrow->PlaceAt({0, 0.5f}, {40, 0}, {50, 50});
    W::Label(arrow, "v", S::textSize, TextAlignment::MiddleCenter, S::accent);
    box->foldout = arrow;
    box->label = W::Label(W::Rect(header, "Label", {0, 0}, {1, 1}, {80, 0}, {-16, 0}), "",
                          S::textSize, TextAlignment::MiddleLeft, S::text);
    box->toggle = toggle;
}

// The name is the key. The builder is used only if the name is new; later calls drop it and return
// the prefab already registered. Two widget kinds must therefore never share a name.
Engine::Prefab Registered(const char* name, Engine::Prefab::Builder builder) {
    if (!Engine::Prefab::Exists(name)) Engine::Prefab::Register(name, std::move(builder));
    return Engine::Prefab::Find(name);
}

}  // namespace

// An entry pairs a prefab with the value type and layout option it serves. The three float entries
// and the two Vector2 entries differ only in the option, so a new entry needs a pair not yet in
// the list. Each call returns a new vector, but the prefabs are registered once.
std::vector<DebugWidgetTemplate> DebugWidgetTemplates::All() {
    using L = LayoutOption;
    return {
        {Registered("Debuggable Action GUI", BuildAction), &DebugType::Of<DebugAction>(),
         L::Default},
        {Registered("Debuggable Bool GUI", BuildBool), &DebugType::Of<bool>(), L::Default},
        {Registered("Debuggable Int GUI",
                    [](Engine::GameObject& g) {
                        // A builder takes only the GameObject, so the lambda fixes the content
                        // type and step: 1 for whole numbers, 0.1 for decimals.
                        BuildNumber<DebuggableIntGUI>(g, ContentType::IntegerNumber, 1);
                    }),
         &DebugType::Of<int>(), L::Default},
        {Registered("Debuggable Float GUI",
                    [](Engine::GameObject& g) {
                        BuildNumber<DebuggableFloatGUI>(g, ContentType::DecimalNumber, 0.1f);
                    }),
         &DebugType::Of<float>(), L::Default},
        {Registered("Debuggable Slider GUI", BuildSlider), &DebugType::Of<float>(), L::Slider},
        {Registered("Debuggable Zoom Slider GUI", BuildZoomSlider), &DebugType::Of<float>(),
         L::ZoomSlider},
        {Registered("Debuggable Vector2 GUI", BuildVector<DebuggableVector2GUI, 2>),
         &DebugType::Of<Engine::Vector2>(), L::Default},
        {Registered("Debuggable Vector3 GUI", BuildVector<DebuggableVector3GUI, 3>),
         &DebugType::Of<Engine::Vector3>(), L::Default},
        {Registered("Debuggable Joystick GUI", BuildJoystick), &DebugType::Of<Engine::Vector2>(),
         L::Joystick},
        {Registered("Debuggable Color GUI", BuildColor), &DebugType::Of<Engine::Color>(),
         L::Default},
        {Registered("Debuggable String GUI", BuildString), &DebugType::Of<std::string>(),
         L::Default},
        {Registered("Debuggable Enum GUI", BuildEnum), &DebugType::EnumBase(), L::Default},
    };
}

// The box has no value type to match, so it is returned alone and not as an entry of All().
Engine::Prefab DebugWidgetTemplates::GroupBox() {
    return Registered("Debuggable Group GUI", BuildGroupBox);
}

}  // namespace OrvaGames::OrvaConsole
