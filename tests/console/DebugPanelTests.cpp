// The debug panel and its widgets: the label rule, which template a record gets, the group
// boxes (headers, folding), owners, the binding loop in both directions, and each widget
// kind's edit rules.
#include <gtest/gtest.h>

#include <cmath>

#include "console/ButtonLongPress.h"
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
#include "console/ValueSlider.h"
#include "engine/Quaternion.h"
#include "framework/DebuggableReflectionCore.h"
#include "tests/console/ConsoleFixture.h"

namespace {

// The values are neither consecutive nor ascending, so a dropdown that mixed up index and value
// would be caught: Rain sits at index 1 but holds 2, Snow at index 2 but holds 7.
enum class Weather { Sun = 10, Rain = 2, Snow = 7 };

// The starting values are part of the tests: a drag that adds 10 expects speed to go from 1.5 to
// 11.5, and the first text of the count field is "4". Change them together with the expectations.
class PanelTarget : public Engine::Behaviour {
public:
    bool flag = false;
    int count = 4;
    float speed = 1.5f;
    float ratio = 0.25f;       // slider with a range
    float plainSlider = 0.5f;  // slider without one (Min == Max)
    float zoom = 0;
    Engine::Vector2 stick;
    Engine::Vector2 pair{1, 2};
    Engine::Vector3 place{1, 2, 3};
    Engine::Color tint{1, 0, 0, 1};
    std::string title = "hello";
    Weather weather = Weather::Rain;
    double precise = 1.0;     // no widget shows doubles
    Engine::Quaternion turn;  // nor quaternions
    int presses = 0;
    // Registered below with a null setter, which makes the record read-only. It follows count, so
    // an edit of count to 12 makes it show 24.
    int Doubled() const { return count * 2; }
    void Press() { ++presses; }
};

// The fixture creates no object of this type, so its record has no owner when the console first
// opens. The group box test adds one later.
class Unowned : public Engine::Behaviour {
public:
    int hidden = 1;
};

// A static member needs no owner object. Its attribute names no group, which puts the record in
// the unnamed box.
struct Statics {
    static inline int value = 3;
};

}  // namespace

template <>
struct OrvaGames::OrvaConsole::DebuggableEnum<Weather> {
    // The order here is the order of the dropdown's options, and each number must match the
    // enumerator it names, since edits and display are translated through this table.
    static constexpr DebugEnumEntry entries[] = {{"Sun", 10}, {"Rain", 2}, {"Snow", 7}};
};

// The tests look widgets up by group and by the member names given here. flag is registered twice,
// in two groups, so the same member can be shown in one and skipped in the other.
ORVA_DEBUGGABLES(PanelTarget) {
    ORVA_FIELD(flag, DebuggableFieldAttribute("TestPanel"));
    ORVA_FIELD(count, DebuggableFieldAttribute("TestPanel"));
    ORVA_FIELD(speed, DebuggableFieldAttribute("TestPanel"));
    // The range reaches the widget as its slider limits and as the text of its maximum label, "4".
    ORVA_FIELD(ratio,
               DebuggableFieldAttribute("TestPanel").Layout(LayoutOption::Slider).Range(0, 4));
    // With no range given, the widget keeps the limits of its template, 0 to 1.
    ORVA_FIELD(plainSlider, DebuggableFieldAttribute("TestPanel").Layout(LayoutOption::Slider));
    ORVA_FIELD(zoom, DebuggableFieldAttribute("TestPanel").Layout(LayoutOption::ZoomSlider));
    ORVA_FIELD(stick, DebuggableFieldAttribute("TestPanel").Layout(LayoutOption::Joystick));
    ORVA_FIELD(pair, DebuggableFieldAttribute("TestPanel"));
    ORVA_FIELD(place, DebuggableFieldAttribute("TestPanel"));
    ORVA_FIELD(tint, DebuggableFieldAttribute("TestPanel"));
    ORVA_FIELD(title, DebuggableFieldAttribute("TestPanel"));
    ORVA_FIELD(weather, DebuggableFieldAttribute("TestPanel"));
    // This record and the next are here to be refused: they prove that an unsupported type costs
    // one widget and not the whole group.
    ORVA_FIELD(precise, DebuggableFieldAttribute("TestPanel"));
    ORVA_FIELD(turn, DebuggableFieldAttribute("TestPanel"));
    // A Slider layout on a bool: no template has it.
    ORVA_FIELD(flag, DebuggableFieldAttribute("TestOdd").Layout(LayoutOption::Slider));
    ORVA_PROPERTY(int, Doubled, &Self::Doubled, nullptr, DebuggableFieldAttribute("TestPanel"));
    ORVA_ACTION(Press, DebuggableActionAttribute("TestPanel"));
}

ORVA_DEBUGGABLES(Unowned) { ORVA_FIELD(hidden, DebuggableFieldAttribute("TestUnowned")); }

ORVA_DEBUGGABLES(Statics) { ORVA_STATIC_FIELD(value, DebuggableFieldAttribute()); }

namespace ConsoleTesting {
namespace {

// A space goes before a capital when the character in front of it is not one. In "myURLValue" the
// U follows y and gets a space, while R, L and V follow capitals and get none. Digits, underscores
// and spaces count as non-capitals, a capital at the very start gets nothing, and the accented
// pair shows that the rule works on whole characters and not on bytes.
TEST(NicifyVariableNameTest, SpacesBeforeCapitalsThatFollowNonCapitals) {
    const std::pair<const char*, const char*> cases[] = {
        {"FollowMainCamera", "Follow Main Camera"},
        {"offset", "offset"},
        {"AdsEnabled", "Ads Enabled"},
        {"ABCDef", "ABCDef"},
        {"myURLValue", "my URLValue"},
        {"Level2Boss", "Level2 Boss"},
        {"", ""},
        {"snake_case_Name", "snake_case_ Name"},
        {"already Spaced", "already  Spaced"},  // the rule only adds
        {"caféÉtoile", "café Étoile"},
    };
    for (auto [in, out] : cases)
        EXPECT_EQ(DebuggableItemBaseGUI::NicifyVariableName(in), out) << in;
}

class DebugPanelTest : public ConsoleFixture {
protected:
    // Gives the TestPanel records an owner by the time the panel opens. Without one their widgets
    // would be hidden, as the Unowned record shows.
    void BeforeConsole() override {
        target = Engine::GameObject::Create("Target")->AddComponent<PanelTarget>();
    }
    // The capture starts before the base class builds the console, so it also holds warnings
    // raised on the way to the open panel; the first test searches it for them.
    void SetUp() override {
        log = std::make_unique<Engine::LogCapture>();
        ConsoleFixture::SetUp();
        console->SetIsOpen(true);
        world.Step();
    }
    std::unique_ptr<Engine::LogCapture> log;
    // The object behind the TestPanel records: tests write to it to play the part of game code and
    // read it to check edits.
    PanelTarget* target = nullptr;
};

TEST_F(DebugPanelTest, EachRecordGetsTheWidgetOfItsTypeAndLayout) {
    struct Case {
        const char* name;
        bool (*is)(DebuggableItemBaseGUI*);
    };
    auto kind = [](auto* typed) { return typed; };
    (void)kind;
// The lambda captures nothing, so it converts to the plain function pointer in Case. The cast also
// accepts classes derived from T and gives false for a null widget.
#define KIND(T) [](DebuggableItemBaseGUI* w) { return dynamic_cast<T*>(w) != nullptr; }
    const Case cases[] = {
        {"flag", KIND(DebuggableBoolGUI)},          {"count", KIND(DebuggableIntGUI)},
        {"speed", KIND(DebuggableFloatGUI)},        {"ratio", KIND(DebuggableSliderGUI)},
        {"plainSlider", KIND(DebuggableSliderGUI)}, {"zoom", KIND(DebuggableZoomSliderGUI)},
        {"stick", KIND(DebuggableJoystickGUI)},     {"pair", KIND(DebuggableVector2GUI)},
        {"place", KIND(DebuggableVector3GUI)},      {"tint", KIND(DebuggableColorGUI)},
        {"title", KIND(DebuggableStringGUI)},       {"weather", KIND(DebuggableEnumGUI)},
        {"Doubled", KIND(DebuggableIntGUI)},        {"Press", KIND(DebuggableActionGUI)},
    };
#undef KIND
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DebuggableItemBaseGUI* w = Widget("TestPanel", c.name);
        // Ends the test instead of going on, because the checks below dereference w.
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(c.is(w));
        EXPECT_TRUE(w->gameObject()->activeInHierarchy());
        // The label comes from the member name by the rule tested above: "plainSlider" is shown as
        // "plain Slider".
        EXPECT_EQ(w->label->text, DebuggableItemBaseGUI::NicifyVariableName(c.name));
    }
    // Types no template shows are skipped, each with one warning; the rest of the group is built.
    EXPECT_EQ(Widget("TestPanel", "precise"), nullptr);
    EXPECT_EQ(Widget("TestPanel", "turn"), nullptr);
    EXPECT_TRUE(
        log->Contains(Engine::LogType::Warning,
                      "Unsupported debug item type double for field \"precise\". Skipping."));
    EXPECT_TRUE(log->Contains(Engine::LogType::Warning,
                              "Unsupported debug item type Engine::Quaternion for field \"turn\""));
    // A layout no template of the type has: skipped, although a plain bool template exists.
    EXPECT_EQ(Widget("TestOdd", "flag"), nullptr);
    EXPECT_TRUE(log->Contains(Engine::LogType::Warning, "type bool for field \"flag\". Skipping."));
}

TEST_F(DebugPanelTest, GroupBoxesHaveHeadersExceptTheUnnamedOneAndFoldTheirWidgets) {
    // Relies on widgets being direct children of their box. A container put between the two would
    // make this return the wrong object's component or null.
    auto boxOf = [](DebuggableItemBaseGUI* w) {
        return w->transform()->parent()->gameObject()->GetComponent<DebuggableGroupGUI>();
    };
    DebuggableGroupGUI* unnamed = boxOf(Widget("", "value"));
    ASSERT_NE(unnamed, nullptr);
    EXPECT_FALSE(unnamed->toggle->gameObject()->activeSelf());
    // With its header hidden, the unnamed box keeps no space above its widgets.
    EXPECT_FLOAT_EQ(unnamed->layout->padding.top, 0);
    DebuggableGroupGUI* named = boxOf(Widget("TestPanel", "flag"));
    EXPECT_EQ(named->label->text, "TestPanel");
    EXPECT_TRUE(named->toggle->gameObject()->activeSelf());
    EXPECT_TRUE(named->toggle->isOn());

    // Folding takes effect inside the toggle's callback, so no world step is needed before the
    // elements are checked.
    named->toggle->SetIsOn(false);
    for (auto& e : named->elements) EXPECT_FALSE(e->gameObject()->activeSelf());
    named->toggle->SetIsOn(true);
    EXPECT_TRUE(Widget("TestPanel", "flag")->gameObject()->activeSelf());

    // No Unowned object exists: its widget is hidden, and unfolding hides it again.
    DebuggableItemBaseGUI* orphan = Widget("TestUnowned", "hidden");
    // A record without an owner still gets its widget; it is switched off, not left out.
    ASSERT_NE(orphan, nullptr);
    EXPECT_FALSE(orphan->gameObject()->activeSelf());
    DebuggableGroupGUI* orphans = boxOf(orphan);
    orphans->toggle->SetIsOn(false);
    // Unfolding must not simply switch on all elements, or a widget with nothing to read would
    // appear.
    orphans->toggle->SetIsOn(true);
    EXPECT_FALSE(orphan->gameObject()->activeSelf());
    // Once one exists, opening the console again finds it.
    auto* made = Engine::GameObject::Create("Late")->AddComponent<Unowned>();
    // Differs from the default of 1, so the text checked below must come from this object.
    made->hidden = 42;
    console->SetIsOpen(false);
    console->SetIsOpen(true);
    world.Step();
    EXPECT_TRUE(orphan->gameObject()->activeSelf());
    EXPECT_EQ(dynamic_cast<DebuggableIntGUI*>(orphan)->inputField->text(), "42");
}

// A world step copies the member into the field; a text change is parsed and written to the member
// within the call. Text that does not parse leaves the member alone, and the next step puts the
// member's value back in the field, so "12x" becomes "12" again.
TEST_F(DebugPanelTest, WidgetsFollowTheMemberEveryFrameAndWriteEditsAtOnce) {
    auto* count = Widget<DebuggableIntGUI>("TestPanel", "count");
    EXPECT_EQ(count->inputField->text(), "4");
    target->count = 9;  // game code changes it
    world.Step();
    EXPECT_EQ(count->inputField->text(), "9");
    count->inputField->SetText("12");  // the tester types
    EXPECT_EQ(target->count, 12);
    count->inputField->SetText("12x");  // not a number: nothing written
    EXPECT_EQ(target->count, 12);
    world.Step();
    EXPECT_EQ(count->inputField->text(), "12");

    auto* flag = Widget<DebuggableBoolGUI>("TestPanel", "flag");
    flag->toggle->SetIsOn(true);
    EXPECT_TRUE(target->flag);

    // A read-only record passes pointers through and hides its step buttons.
    auto* doubled = Widget<DebuggableIntGUI>("TestPanel", "Doubled");
    // Twice the 12 typed above, brought into the field by the last step.
    EXPECT_EQ(doubled->inputField->text(), "24");
    EXPECT_FALSE(doubled->gameObject()->GetComponent<Engine::UI::CanvasGroup>()->blocksRaycasts);
    EXPECT_FALSE(doubled->transform()->Find("Plus")->gameObject()->activeSelf());
    EXPECT_TRUE(count->gameObject()->GetComponent<Engine::UI::CanvasGroup>()->blocksRaycasts);
    EXPECT_TRUE(count->transform()->Find("Plus")->gameObject()->activeSelf());

    // A float shown once is written back with 7 significant digits.
    target->speed = 3.14159265f;
    world.Step();
    auto* speed = Widget<DebuggableFloatGUI>("TestPanel", "speed");
    EXPECT_EQ(speed->inputField->text(), "3.141593");
    EXPECT_FLOAT_EQ(target->speed, 3.141593f);

    // Raises the click event directly, so this covers the link from the button to Press and not
    // the pointer input before it.
    Widget<DebuggableActionGUI>("TestPanel", "Press")->button->onClick.Raise();
    EXPECT_EQ(target->presses, 1);

    auto* title = Widget<DebuggableStringGUI>("TestPanel", "title");
    EXPECT_EQ(title->text->text(), "hello");
    title->text->SetText("bye");
    EXPECT_EQ(target->title, "bye");

    auto* tint = Widget<DebuggableColorGUI>("TestPanel", "tint");
    EXPECT_EQ(tint->colorPicker->CurrentColor(), Engine::Color(1, 0, 0, 1));
    // Lowering the picker's value from full to one half takes pure red from 1 to 0.5. The
    // tolerance leaves room for rounding in the colour conversion.
    tint->colorPicker->value->SetValue(0.5f);
    EXPECT_NEAR(target->tint.r, 0.5f, 1e-4f);
}

TEST_F(DebugPanelTest, NumberWidgetsStepDragAndTruncate) {
    auto* count = Widget<DebuggableIntGUI>("TestPanel", "count");
    // The step is cut towards zero, not rounded or floored: 2.9 adds 2, and -2.9 takes away 2
    // where flooring would take 3. Fractions below one change nothing in either direction.
    const std::pair<float, int> steps[] = {{2.9f, 2}, {-2.9f, -2}, {0.5f, 0}, {-0.5f, 0}};
    for (auto [delta, added] : steps) {
        const int before = target->count;
        count->Increment(delta);
        EXPECT_EQ(target->count, before + added) << delta;
    }
    // A horizontal drag of 20 units adds 10 with the default sensibility.
    auto* speed = Widget<DebuggableFloatGUI>("TestPanel", "speed");
    auto* drag = speed->inputField->gameObject()->GetComponent<ValueSlider>();
    Engine::UI::PointerEventData e;
    e.delta = {20, 0};
    drag->OnDrag(e);
    // The drag adds to the member's current value: 1.5 + 20 * 0.5 = 11.5.
    EXPECT_FLOAT_EQ(target->speed, 11.5f);
    // A mostly vertical drag scrolls the list instead and changes nothing.
    e.delta = {2, 30};
    drag->OnDrag(e);
    EXPECT_FLOAT_EQ(target->speed, 11.5f);

    auto* place = Widget<DebuggableVector3GUI>("TestPanel", "place");
    place->inputFieldY->SetText("oops");  // keeps y, still writes the vector
    // No step has run since the bad text, so the y field still reads "oops" when this edit writes
    // the whole vector. The y part must therefore come from the member, which keeps it at 2.
    place->inputFieldZ->SetText("-4.5");
    EXPECT_EQ(target->place, Engine::Vector3(1, 2, -4.5f));
    // A drag on one axis adds to that component and leaves the other two as they were: x goes from
    // 1 to 1.5.
    place->OnXDragged(0.5f);
    EXPECT_EQ(target->place, Engine::Vector3(1.5f, 2, -4.5f));
}

TEST_F(DebugPanelTest, SlidersEnumsAndTheJoystickWriteByTheirOwnRules) {
    auto* ratio = Widget<DebuggableSliderGUI>("TestPanel", "ratio");
    EXPECT_FLOAT_EQ(ratio->slider->maxValue, 4);
    EXPECT_EQ(ratio->max->text, "4");
    // 3 lies outside the template's 0 to 1, so this also puts the record's own range to use. The
    // member and the value text both change without a step.
    ratio->slider->SetValue(3);
    EXPECT_FLOAT_EQ(target->ratio, 3);
    EXPECT_EQ(ratio->valueText->text, "3");
    auto* plain = Widget<DebuggableSliderGUI>("TestPanel", "plainSlider");
    EXPECT_FLOAT_EQ(plain->slider->minValue, 0);  // the template's range
    EXPECT_FLOAT_EQ(plain->slider->maxValue, 1);

    auto* zoom = Widget<DebuggableZoomSliderGUI>("TestPanel", "zoom");
    zoom->slider->SetValue(0.7f);
    EXPECT_FLOAT_EQ(target->zoom, 0.7f);
    // Sets the member and the slider together, so the two agree before the next step.
    zoom->Reset();
    EXPECT_FLOAT_EQ(target->zoom, 0);
    EXPECT_FLOAT_EQ(zoom->slider->value(), 0);

    auto* weather = Widget<DebuggableEnumGUI>("TestPanel", "weather");
    // Stops here on a wrong size, since the options are indexed below.
    ASSERT_EQ(weather->dropdown->options.size(), 3u);
    EXPECT_EQ(weather->dropdown->options[0].text, "Sun");
    EXPECT_EQ(weather->dropdown->value(), 1);  // Rain, whose value is 2
    // The dropdown takes an index: 2 picks the third entry, whose value 7 is Snow.
    weather->dropdown->SetValue(2);
    EXPECT_EQ(target->weather, Weather::Snow);
    // The other direction: the value 10 is looked up in the entries and found at index 0.
    target->weather = Weather::Sun;
    world.Step();
    EXPECT_EQ(weather->dropdown->value(), 0);

    auto* stick = Widget<DebuggableJoystickGUI>("TestPanel", "stick");
    // The pad's centre is the stick's zero point, so the drag positions below are given relative
    // to it.
    const Engine::Rect bg = stick->Background->worldRect();
    const Engine::Vector2 centre{bg.x + bg.width / 2, bg.y + bg.height / 2};
    stick->DragAt(centre + Engine::Vector2{1000, 0});  // far beyond the pad's edge
    EXPECT_NEAR(target->stick.x, 1, 1e-5f);
    EXPECT_NEAR(target->stick.y, 0, 1e-5f);
    // The stick is limited by its length and not per axis. This diagonal ends near (-0.707,
    // -0.707), length 1; a limit on each axis would give a length of about 1.414.
    stick->DragAt(centre + Engine::Vector2{-300, -300});
    EXPECT_NEAR(target->stick.magnitude(), 1, 1e-5f);
    EXPECT_LT(target->stick.x, 0);
    // Letting go writes zero to the member at once, without a step.
    stick->Release();
    EXPECT_EQ(target->stick, Engine::Vector2(0, 0));
}

TEST_F(DebugPanelTest, RegisteringWhileOpenRebuildsThePanel) {
    const int before = Panel()->rebuildCount();
    // A copy of the record, so the new name does not touch the registered one. It keeps the
    // accessors of count, which is why an edit of the new widget arrives in target->count.
    PropertyMeta extra = *DebugConsole::Find("TestPanel", "count");
    extra.propertyName = "countAgain";
    DebugConsole::RegisterDebugProperty("TestPanel", extra);
    // The rebuild happens inside the registration call, and just once.
    EXPECT_EQ(Panel()->rebuildCount(), before + 1);
    world.Step();
    auto* again = Widget<DebuggableIntGUI>("TestPanel", "countAgain");
    ASSERT_NE(again, nullptr);
    again->inputField->SetText("77");
    EXPECT_EQ(target->count, 77);
}

// Nothing is raised up to the hold time. After it the step grows with the time held beyond that
// point, and releasing the button ends the repeats.
TEST(ButtonLongPressTest, RepeatsAfterTheHoldTimeWithAGrowingStep) {
    Engine::World world;
    auto* go = Engine::GameObject::Create("Step");
    auto* hold = go->AddComponent<ButtonLongPress>();
    hold->longPressTime = 0.5f;
    struct Sum {
        std::vector<float> got;
        void Add(float v) { got.push_back(v); }
    } sum;
    hold->onLongPress.Add(&sum, &Sum::Add);
    world.Step();
    hold->OnPointerDown({});
    world.StepSeconds(0.5);
    EXPECT_TRUE(sum.got.empty());
    world.StepSeconds(0.25);
    ASSERT_FALSE(sum.got.empty());
    // The press has lasted 0.75 s, which is 0.25 s past the hold time, and the step is 0.1 times
    // that: 0.025. The tolerance of 0.002 allows 0.02 s of frame timing.
    EXPECT_NEAR(sum.got.back(), 0.1f * 0.25f, 0.002f);
    hold->OnPointerUp({});
    const auto n = sum.got.size();
    world.StepSeconds(0.5);
    EXPECT_EQ(sum.got.size(), n);
}

}  // namespace
}  // namespace ConsoleTesting
