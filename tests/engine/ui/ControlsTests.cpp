// The controls: button feedback, toggles and their groups, slider dragging, text field
// filtering and focus, dropdown lists.
#include "UiTestSupport.h"

using namespace UiTest;

namespace {

// Drives the controls with simulated touches on a canvas and checks their values, visuals and
// events. A test builds its widgets, attaches a log to the events, usually steps the world once so
// that the controls start, and then taps or drags. Positions are in canvas units, so the expected
// values can be worked out from the boxes' rects.
class ControlsTest : public UiFixture {
protected:
    // The toggle is a 100-unit square at x with its checkmark inset by 20, so a tap at x + 50, y =
    // 50 hits its middle. The checkmark's image is what the toggle shows and hides.
    Toggle* MakeToggle(const std::string& name, Component* parent, float x) {
        RectTransform* rt = Box(name, parent, {x, 0, 100, 100});
        auto* t = rt->gameObject()->AddComponent<Toggle>();
        RectTransform* check = Box(name + " Check", rt, {20, 20, 60, 60});
        t->graphic = check->gameObject()->GetComponent<Image>();
        return t;
    }
};

// "A+ B-": which toggles raised onValueChanged, with what, in order.
struct ToggleLog {
    std::string text;
    void Add(char name, bool on) {
        // The space goes only between entries, so a cleared log starts without one: A off and then
        // B on gives "A- B+".
        if (!text.empty()) text += ' ';
        text += name;
        text += on ? '+' : '-';
    }
};

// One per toggle, naming it in the shared log.
struct NamedToggleLog {
    ToggleLog* log;
    char name;
    // The event passes only the new value, so the toggle's name has to come from the listener
    // object.
    void On(bool on) { log->Add(name, on); }
};

}  // namespace

TEST_F(ControlsTest, ButtonTintsAndShrinksWhilePressedAndOverIt) {
    RectTransform* rt = Box("B", canvas, {100, 100, 200, 200});
    auto* image = rt->gameObject()->GetComponent<Image>();
    rt->pivot = {0.5f, 0.5f};
    // The pivot moved from the corner to the centre, so the position must move too: a 200-unit
    // square centred on 200 still covers 100 to 300.
    rt->anchoredPosition = {200, 200};
    auto* button = rt->gameObject()->AddComponent<Button>();
    button->pressScale = 0.9f;
    Down({200, 280});
    EXPECT_EQ(button->currentState(), SelectionState::Pressed);
    EXPECT_EQ(image->stateTint(), button->pressedColor);
    // Drawn 10 % smaller about the centre; the rect that pointers hit keeps its size.
    Rect drawn =
        Rect::MinMaxRect(Canvas2D::vertices()[0].position.x, Canvas2D::vertices()[0].position.y,
                         Canvas2D::vertices()[2].position.x, Canvas2D::vertices()[2].position.y);
    // 200 x 0.9 = 180. Vertices 0 and 2 are opposite corners of the drawn quad.
    EXPECT_NEAR(drawn.width, 180, 1e-3f);
    EXPECT_NEAR(drawn.center().x, 200, 1e-3f);
    EXPECT_FLOAT_EQ(rt->worldRect().width, 200);

    // 305 is 5 past the top edge at 300 but only 25 from the press at 280, short of the drag
    // threshold, so the button keeps the press and can show it again on the way back.
    MoveTo({200, 305});  // slides off, within the drag threshold: normal, still held
    EXPECT_EQ(button->currentState(), SelectionState::Normal);
    MoveTo({200, 290});
    EXPECT_EQ(button->currentState(), SelectionState::Pressed);
    Up({200, 290});
    EXPECT_EQ(button->currentState(), SelectionState::Normal);
    EXPECT_EQ(image->stateTint(), button->normalColor);

    button->interactable = false;
    // The flag is a plain field, so the tint catches up only when the world steps.
    world.Step();
    EXPECT_EQ(image->stateTint(), button->disabledColor);
    EXPECT_EQ(image->color, Color::white());  // the authored colour is left alone
}

TEST_F(ControlsTest, ToggleGroupKeepsExactlyOneOn) {
    RectTransform* bar = RectTransform::Create("Bar", canvas);
    // The bar fills the canvas, so the toggles' x positions are also the positions to tap.
    bar->StretchToParent();
    auto* group = bar->gameObject()->AddComponent<ToggleGroup>();
    Toggle* t[3] = {MakeToggle("A", bar, 0), MakeToggle("B", bar, 200), MakeToggle("C", bar, 400)};
    ToggleLog events;
    NamedToggleLog named[3] = {{&events, 'A'}, {&events, 'B'}, {&events, 'C'}};
    for (int i = 0; i < 3; ++i) {
        t[i]->SetGroup(group);
        // Listeners are attached before the first step, so the group's own choice of A is logged
        // as well.
        t[i]->onValueChanged.Add(&named[i], &NamedToggleLog::On);
    }

    world.Step();  // Start: none was on, so the first is
    EXPECT_EQ(events.text, "A+");
    // Writes the toggles' states as letters, a dot meaning off, and requires each checkmark to
    // agree with its toggle.
    auto check = [&](const char* want) {
        std::string on;
        for (int i = 0; i < 3; ++i) on += t[i]->isOn() ? "ABC"[i] : '.';
        EXPECT_EQ(on, want);
        for (int i = 0; i < 3; ++i) {
            auto* img = t[i]->graphic.get();
            EXPECT_EQ(img->enabled(), t[i]->isOn()) << "checkmark " << i;
        }
    };
    check("A..");

    // The taps hit B, B again, then C. The second changes nothing and raises nothing, as the group
    // won't let its only active toggle go off. On a switch the old toggle reports before the new
    // one.
    const struct {
        float x;
        const char* on;
        const char* events;
    } taps[] = {{250, ".B.", "A- B+"}, {250, ".B.", ""}, {450, "..C", "B- C+"}};
    for (const auto& tap : taps) {
        events.text.clear();
        Tap({tap.x, 50});
        check(tap.on);
        EXPECT_EQ(events.text, tap.events) << tap.x;
    }

    // Now a tap on the active toggle may leave the group with none on.
    group->allowSwitchOff = true;
    events.text.clear();
    Tap({450, 50});
    check("...");
    EXPECT_EQ(events.text, "C-");
    // Values set from code obey the group too: turning B on turns A off again.
    t[0]->SetIsOn(true);
    t[1]->SetIsOn(true);
    check(".B.");
}

TEST_F(ControlsTest, SliderFollowsTheFingerFromThePressOn) {
    RectTransform* rt = Box("Slider", canvas, {100, 500, 800, 60});
    auto* slider = rt->gameObject()->AddComponent<Slider>();
    RectTransform* area = RectTransform::Create("Handle Area", rt);
    area->StretchToParent();
    RectTransform* handle = Box("Handle", area, {0, 0, 40, 0});
    // With its pivot in the middle the handle's centre marks the value, for instance x = 900 at
    // 1.0.
    handle->pivot = {0.5f, 0.5f};
    slider->handleRect = handle;
    RectTransform* fillArea = RectTransform::Create("Fill Area", rt);
    fillArea->StretchToParent();
    RectTransform* fill = Box("Fill", fillArea, {0, 0, 0, 0});
    // With no extra size the fill is exactly the value's share of the track, so all 800 units at
    // 1.0.
    fill->sizeDelta = Vector2::zero();
    slider->fillRect = fill;
    ValueLog<float> changes;
    slider->onValueChanged.Add(&changes, &ValueLog<float>::On);
    world.Step();

    Down({300, 530});  // a quarter along: jumps there
    EXPECT_NEAR(slider->value(), 0.25f, 1e-5f);
    MoveTo({305, 530});  // a small move already drags (no threshold)
    // The track runs from 100 to 900, so (305 - 100) / 800 = 0.25625.
    EXPECT_NEAR(slider->value(), 0.25625f, 1e-5f);
    MoveTo({700, 560});
    EXPECT_NEAR(slider->value(), 0.75f, 1e-5f);
    // (1000 - 100) / 800 would be 1.125; the value is clamped to 1.
    MoveTo({1000, 530});  // past the end
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
    Up({1000, 530});
    world.Step();
    EXPECT_NEAR(fill->worldRect().width, 800, 1e-3f);
    EXPECT_NEAR(handle->worldRect().center().x, 900, 1e-3f);
    // One change for the press and one for each of three moves; lifting the finger adds none.
    EXPECT_EQ(changes.values.size(), 4u);

    // Pressing on the handle keeps the grab point: no jump to the finger.
    slider->SetValue(0.5f);
    world.Step();
    float before = slider->value();
    Down({510, 530});  // 10 right of the handle's centre at 500
    EXPECT_FLOAT_EQ(slider->value(), before);
    MoveTo({590, 530});
    // The grab point was 10 right of the centre, so the centre goes to 580: (580 - 100) / 800 =
    // 0.6.
    EXPECT_NEAR(slider->value(), 0.6f, 1e-5f);
    Up({590, 530});
}

TEST_F(ControlsTest, WholeNumberSlidersRoundAndOnlyReportChanges) {
    RectTransform* rt = Box("Slider", canvas, {0, 0, 1000, 100});
    auto* slider = rt->gameObject()->AddComponent<Slider>();
    // Ten whole steps over 1000 units make 100 units a step, so x = 330 stands for 3.3.
    slider->minValue = 0;
    slider->maxValue = 10;
    slider->wholeNumbers = true;
    ValueLog<float> changes;
    slider->onValueChanged.Add(&changes, &ValueLog<float>::On);
    world.Step();
    Down({330, 50});
    MoveTo({340, 50});  // 3.3 then 3.4: both 3
    MoveTo({360, 50});  // 3.6: 4
    MoveTo({1500, 50});
    Up({1500, 50});
    // The move to 340 rounds to 3 again and isn't reported; 1500 would be 15 and is clamped to 10.
    EXPECT_EQ(changes.values, (std::vector<float>{3, 4, 10}));

    slider->SetValue(7.4f);
    EXPECT_FLOAT_EQ(slider->value(), 7);
    slider->SetValue(-3);
    EXPECT_FLOAT_EQ(slider->value(), 0);
    // Values now grow to the left: a tap at 200 is 0.2 along from the left, so 0.8 of the range,
    // which is 8.
    slider->direction = SliderDirection::RightToLeft;
    Tap({200, 50});
    EXPECT_FLOAT_EQ(slider->value(), 8);
}

TEST_F(ControlsTest, InputFieldFiltersTypedCharactersByContentType) {
    RectTransform* rt = Box("Field", canvas, {0, 0, 600, 100});
    auto* field = rt->gameObject()->AddComponent<InputField>();
    // The pieces are typed one call after another, so rules must look at the text already there:
    // after "4" the minus of "-2" is no longer first and is dropped. The limit counts characters
    // and not bytes, so "hé" fits a limit of 2, and a minus sign counts as one.
    const struct {
        ContentType type;
        int limit;
        std::vector<const char*> typed;
        const char* text;
    } cases[] = {
        {ContentType::Standard, 0, {"Hi 5!", " é"}, "Hi 5! é"},
        {ContentType::Standard, 0, {"a\nb\tc\x7f"}, "abc"},
        {ContentType::IntegerNumber, 0, {"-12a3-"}, "-123"},
        {ContentType::IntegerNumber, 0, {"4", "-2", "."}, "42"},
        {ContentType::DecimalNumber, 0, {"3.14", ".15"}, "3.1415"},
        {ContentType::DecimalNumber, 0, {"-0,5"}, "-0.5"},
        {ContentType::DecimalNumber, 0, {"..5-."}, ".5"},
        {ContentType::Standard, 3, {"abcdef"}, "abc"},
        {ContentType::Standard, 2, {"h", "éllo"}, "hé"},
        {ContentType::IntegerNumber, 4, {"-", "12345"}, "-123"},
    };
    // One field serves all cases, so its text, type and limit are set anew each time. A limit of 0
    // means none.
    for (const auto& c : cases) {
        field->SetText("");
        field->contentType = c.type;
        field->characterLimit = c.limit;
        for (const char* piece : c.typed) field->TypeText(piece);
        EXPECT_EQ(field->text(), c.text) << c.text;
    }

    // Text set from code is filtered the same way.
    field->contentType = ContentType::IntegerNumber;
    // The last case left a limit of 4 behind.
    field->characterLimit = 0;
    // The letters go, and so does the minus, since by then the 1 stands before it.
    field->SetText("x1-2y3");
    EXPECT_EQ(field->text(), "123");
}

TEST_F(ControlsTest, InputFieldEditsUntilSubmittedOrLeft) {
    RectTransform* rt = Box("Field", canvas, {0, 0, 600, 100});
    auto* field = rt->gameObject()->AddComponent<InputField>();
    RectTransform* shown = RectTransform::Create("Text", rt);
    shown->StretchToParent();
    field->textComponent = shown->gameObject()->AddComponent<Text>();
    RectTransform* hint = RectTransform::Create("Hint", rt);
    hint->StretchToParent();
    field->placeholder = hint->gameObject()->AddComponent<Text>();
    // The second template argument is the type the event passes, the first the type the log keeps.
    ValueLog<std::string, const std::string&> changed, ended;
    field->onValueChanged.Add(&changed, &ValueLog<std::string, const std::string&>::On);
    field->onEndEdit.Add(&ended, &ValueLog<std::string, const std::string&>::On);
    world.Step();
    EXPECT_TRUE(field->placeholder->enabled());
    EXPECT_EQ(InputField::focused(), nullptr);

    field->caretBlinkRate = 0;  // steady caret
    Tap({100, 50});
    // Stops here if the tap gave no focus, as the next lines use the focused field through its
    // pointer.
    ASSERT_EQ(InputField::focused(), field);
    EXPECT_TRUE(field->textComponent->showCaret);
    InputField::focused()->TypeText("Zoé");
    field->Backspace();  // removes the two-byte 'é' whole
    field->TypeText("e!");
    world.Step();
    EXPECT_EQ(field->textComponent->text, "Zoe!");
    EXPECT_FALSE(field->placeholder->enabled());
    // One report per edit and not per character: "e!" adds two characters but raises a single
    // change.
    EXPECT_EQ(changed.values, (std::vector<std::string>{"Zoé", "Zo", "Zoe!"}));
    EXPECT_TRUE(ended.values.empty());

    // Submitting ends the edit: it reports the text, drops the focus and hides the caret.
    field->Submit();
    EXPECT_EQ(ended.values, (std::vector<std::string>{"Zoe!"}));
    EXPECT_EQ(InputField::focused(), nullptr);
    EXPECT_FALSE(field->textComponent->showCaret);

    Tap({100, 50});
    Tap({900, 900});  // elsewhere: the edit ends once
    // The second edit changed no text, yet leaving it still reports the end, and only once.
    EXPECT_EQ(ended.values, (std::vector<std::string>{"Zoe!", "Zoe!"}));
}

TEST_F(ControlsTest, DropdownOpensAListAndTheChosenRowBecomesTheValue) {
    RectTransform* rt = Box("Quality", canvas, {100, 1000, 600, 100});
    auto* dropdown = rt->gameObject()->AddComponent<Dropdown>();
    RectTransform* caption = RectTransform::Create("Caption", rt);
    caption->StretchToParent();
    dropdown->captionText = caption->gameObject()->AddComponent<Text>();
    dropdown->AddOptions({"Low", "Medium", "High"});
    dropdown->itemHeight = 100;
    ValueLog<int> changes;
    dropdown->onValueChanged.Add(&changes, &ValueLog<int>::On);
    // The caption is filled in by the step, both here for the first option and below after a
    // choice.
    world.Step();
    EXPECT_EQ(dropdown->captionText->text, "Low");

    Tap({400, 1050});
    ASSERT_TRUE(dropdown->isExpanded());
    // Rows of 100 below the dropdown: Low 900..1000, Medium 800..900, High 700..800.
    Tap({400, 750});
    EXPECT_FALSE(dropdown->isExpanded());
    // A tap at y = 750 falls in the row from 700 to 800, which is option 2.
    EXPECT_EQ(dropdown->value(), 2);
    EXPECT_EQ(changes.values, (std::vector<int>{2}));
    world.Step();
    EXPECT_EQ(dropdown->captionText->text, "High");

    // A tap outside closes the list without choosing, and does not reach what is under it.
    ClickCounter under;
    Box("Under", canvas, {0, 0, 500, 500})
        ->gameObject()
        ->AddComponent<Button>()
        ->onClick.Add(&under, &ClickCounter::On);
    Tap({400, 1050});
    ASSERT_TRUE(dropdown->isExpanded());
    // This point lies below the rows, which end at 700, and inside the Under button, which would
    // count a click if the tap got through.
    Tap({250, 250});
    EXPECT_FALSE(dropdown->isExpanded());
    EXPECT_EQ(under.clicks, 0);
    EXPECT_EQ(dropdown->value(), 2);
}

TEST_F(ControlsTest, DropdownListOpensUpwardsWhenThereIsNoRoomBelow) {
    // The dropdown covers y from 50 to 150. Two rows need 200 units and only 50 are left below, so
    // the list must open upwards.
    RectTransform* rt = Box("Lang", canvas, {100, 50, 600, 100});
    auto* dropdown = rt->gameObject()->AddComponent<Dropdown>();
    dropdown->AddOptions({"English", "Français"});
    dropdown->itemHeight = 100;
    world.Step();
    Tap({400, 100});
    ASSERT_TRUE(dropdown->isExpanded());
    Transform* list = dropdown->list()->transform()->Find("List");
    ASSERT_NE(list, nullptr);
    Rect r = list->gameObject()->GetComponent<RectTransform>()->worldRect();
    // The list starts at the dropdown's top edge and covers 150 to 350.
    EXPECT_NEAR(r.yMin(), 150, 1e-3f);
    EXPECT_NEAR(r.height, 200, 1e-3f);
    // The lower row covers 150 to 250, so 180 picks option 1, not option 0 above it.
    Tap({400, 180});  // rows run top down: the last one sits just above the dropdown
    EXPECT_EQ(dropdown->value(), 1);
    EXPECT_FALSE(dropdown->isExpanded());
}
