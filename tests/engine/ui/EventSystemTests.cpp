// Pointer delivery: the topmost widget, bubbling to handlers above, canvas groups, the drag
// threshold between taps and drags, the routing of drags, and IsPointerOverWidget.
#include "UiTestSupport.h"

using namespace UiTest;

namespace {

class EventSystemTest : public UiFixture {};

// Samples IsPointerOverWidget(finger) in its Update, as game code would before throwing.
class OverWidgetProbe : public Behaviour {
public:
    int finger = 0;
    std::vector<bool> samples;
    void Update() override {
        for (const Touch& t : Input::touches())
            if (t.fingerId == finger)
                samples.push_back(EventSystem::current()->IsPointerOverWidget(finger));
    }
};

using Log = std::vector<std::string>;

}  // namespace

TEST_F(EventSystemTest, TheLastDrawnWidgetUnderThePointerTakesIt) {
    RectTransform* a = Box("A", canvas, {100, 100, 300, 300});
    RectTransform* b = Box("B", canvas, {300, 300, 300, 300});
    RectTransform* c = Box("C", a, {0, 0, 100, 100});  // child of A, drawn after A, before B
    for (RectTransform* rt : {a, b, c}) AddRecorder<PressRecorder>(rt);

    const struct {
        Vector2 at;
        const char* taker;
    } taps[] = {{{350, 350}, "B"}, {{150, 150}, "C"}, {{250, 250}, "A"}, {{700, 700}, nullptr}};
    for (const auto& t : taps) {
        log.clear();
        Tap(t.at);
        Log want;
        if (t.taker) {
            std::string n = t.taker;
            // Over C the pointer is over A, its parent, too: entered outside in, left inside
            // out when the finger lifts.
            bool nested = n == "C";
            if (nested) want.push_back("enter A");
            want.push_back("enter " + n);
            want.insert(want.end(), {"down " + n, "up " + n, "click " + n, "exit " + n});
            if (nested) want.push_back("exit A");
        }
        EXPECT_EQ(log, want) << t.at.x;
    }
}

TEST_F(EventSystemTest, HigherSortingOrderCanvasesAreOnTopWhateverTheirCreationOrder) {
    Canvas* over = Canvas::Create("Over", 10);
    Canvas* under = Canvas::Create("Under", -5);
    AddRecorder<PressRecorder>(Box("OverBox", over, {0, 0, 500, 500}));
    AddRecorder<PressRecorder>(Box("UnderBox", under, {0, 0, 500, 500}));
    AddRecorder<PressRecorder>(Box("MainBox", canvas, {0, 0, 500, 500}));
    Tap({250, 250});
    EXPECT_EQ(
        log, (Log{"enter OverBox", "down OverBox", "up OverBox", "click OverBox", "exit OverBox"}));
    log.clear();
    over->SetEnabled(false);
    Tap({250, 250});
    EXPECT_EQ(log.at(1), "down MainBox");
}

TEST_F(EventSystemTest, EventsBubbleToTheNearestParentThatHandlesThem) {
    RectTransform* panel = Box("Panel", canvas, {0, 0, 600, 600});
    RectTransform* row = RectTransform::Create("Row", panel);  // no graphic, no handler
    row->StretchToParent();
    RectTransform* icon = Box("Icon", row, {100, 100, 100, 100});
    RectTransform* label = Box("Label", icon, {0, 0, 50, 50});
    label->gameObject()->GetComponent<Image>()->raycastTarget = false;
    AddRecorder<PressRecorder>(panel);
    Tap({120, 120});  // on the label, which lets pointers through to the icon
    EXPECT_EQ(log, (Log{"enter Panel", "down Panel", "up Panel", "click Panel", "exit Panel"}));
    ASSERT_NE(events().GetPointerData(0), nullptr);  // the lifted touch shows for a frame
    EXPECT_FALSE(events().GetPointerData(0)->pressed);
    world.Step();
    EXPECT_EQ(events().GetPointerData(0), nullptr);

    // The press object remembers what was hit.
    Down({120, 120});
    const PointerEventData* d = events().GetPointerData(0);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->rawPointerPress.get(), icon->gameObject());
    EXPECT_EQ(d->pointerPress.get(), panel->gameObject());
    Up({120, 120});
}

TEST_F(EventSystemTest, CanvasGroupsPassOrBlockPointersForTheirWholeSubtree) {
    ClickCounter under, top;
    RectTransform* below = Box("Below", canvas, {0, 0, 400, 400});
    below->gameObject()->AddComponent<Button>()->onClick.Add(&under, &ClickCounter::On);
    RectTransform* panel = RectTransform::Create("Panel", canvas);
    panel->StretchToParent();
    auto* group = panel->gameObject()->AddComponent<CanvasGroup>();
    RectTransform* button = Box("Button", panel, {0, 0, 400, 400});
    button->gameObject()->AddComponent<Button>()->onClick.Add(&top, &ClickCounter::On);

    const struct {
        bool interactable, blocks;
        int topClicks, underClicks;
    } cases[] = {
        {true, true, 1, 0}, {false, true, 0, 0}, {true, false, 0, 1}, {false, false, 0, 1}};
    for (const auto& c : cases) {
        group->interactable = c.interactable;
        group->blocksRaycasts = c.blocks;
        top.clicks = under.clicks = 0;
        Tap({200, 200});
        EXPECT_EQ(top.clicks, c.topClicks) << c.interactable << c.blocks;
        EXPECT_EQ(under.clicks, c.underClicks) << c.interactable << c.blocks;
    }

    // With nothing beneath, a pass-through group leaves the pointer over no widget; a
    // non-interactable one still counts as a widget, so the tap never reaches the game.
    DestroyImmediate(below->gameObject());
    world.Step();
    for (bool blocks : {false, true}) {
        group->interactable = false;
        group->blocksRaycasts = blocks;
        Down({200, 200});
        EXPECT_EQ(events().IsPointerOverWidget(0), blocks);
        Up({200, 200});
    }

    // A nested group that ignores its parents takes pointers again.
    group->blocksRaycasts = false;
    auto* inner = button->gameObject()->AddComponent<CanvasGroup>();
    inner->ignoreParentGroups = true;
    top.clicks = 0;
    Tap({200, 200});
    EXPECT_EQ(top.clicks, 1);
}

TEST_F(EventSystemTest, MovingPastTheThresholdMakesADragThatNeverClicks) {
    // 440 dpi: 10 x 440 / 160 = 27.5 pixels = canvas units on a 1080 x 1920 screen.
    EXPECT_FLOAT_EQ(events().dragThresholdPixels(), 27.5f);
    ClickCounter counter;
    RectTransform* b = Box("B", canvas, {0, 0, 500, 500});
    b->gameObject()->AddComponent<Button>()->onClick.Add(&counter, &ClickCounter::On);
    const struct {
        float moveBy;
        bool back;  // returns to the press point before lifting
        int clicks;
    } cases[] = {{0, false, 1},  {20, false, 1}, {27, false, 1},
                 {28, false, 0}, {28, true, 0},  {200, true, 0}};
    for (const auto& c : cases) {
        counter.clicks = 0;
        Down({200, 200});
        MoveTo({200 + c.moveBy * 0.6f, 200 + c.moveBy * 0.8f});
        if (c.back) MoveTo({200, 200});
        Up({200, 200});
        EXPECT_EQ(counter.clicks, c.clicks) << c.moveBy << (c.back ? " and back" : "");
    }

    Screen::SetDpi(160);
    counter.clicks = 0;
    Drag({200, 200}, {212, 200}, 1);
    EXPECT_EQ(counter.clicks, 0);
}

TEST_F(EventSystemTest, DragsGoToTheNearestDragHandlerAndThePressLetsGo) {
    RectTransform* list = Box("List", canvas, {0, 0, 800, 800});
    RectTransform* item = Box("Item", list, {100, 100, 200, 200});
    AddRecorder<DragRecorder>(list);
    AddRecorder<PressRecorder>(item);
    Down({150, 150});
    EXPECT_EQ(log, (Log{"enter Item", "down Item", "init List"}));
    log.clear();
    MoveTo({150, 160});  // within the threshold: still a tap
    EXPECT_TRUE(log.empty());
    MoveTo({150, 250});
    EXPECT_EQ(log, (Log{"up Item", "begin List", "drag List"}));
    log.clear();
    MoveTo({150, 250});  // no movement, no drag event
    MoveTo({150, 320});  // off the item
    Up({150, 320});
    EXPECT_EQ(log, (Log{"exit Item", "drag List", "end List"}));
}

TEST_F(EventSystemTest, TwoFingersPressTwoButtonsIndependently) {
    ClickCounter left, right;
    Box("L", canvas, {0, 0, 300, 300})
        ->gameObject()
        ->AddComponent<Button>()
        ->onClick.Add(&left, &ClickCounter::On);
    Box("R", canvas, {600, 0, 300, 300})
        ->gameObject()
        ->AddComponent<Button>()
        ->onClick.Add(&right, &ClickCounter::On);
    touches->Down(0, {100, 100});
    touches->Down(1, {700, 100});
    world.Step();
    touches->Up(1, {700, 100});
    world.Step();
    EXPECT_EQ(right.clicks, 1);
    EXPECT_EQ(left.clicks, 0);
    touches->Up(0, {100, 100});
    world.Step();
    EXPECT_EQ(left.clicks, 1);
}

TEST_F(EventSystemTest, PointerOverWidgetTellsWhereTheTouchWentDown) {
    Box("Pause", canvas, {0, 1700, 200, 200});
    auto* probe = GameObject::Create("Probe")->AddComponent<OverWidgetProbe>();
    // Game code runs before the event system each frame: the first sample comes from the
    // touch's own position, the later ones from where it went down.
    const struct {
        const char* name;
        Vector2 from, to;
        std::vector<bool> samples;  // down, two moves, up
    } cases[] = {
        {"TapOnTheButton", {100, 1800}, {100, 1800}, {true, true, true, true}},
        {"SwipeFromTheButtonIntoTheGame", {100, 1800}, {500, 900}, {true, true, true, true}},
        {"SwipeFromTheGameOverTheButton", {500, 900}, {100, 1800}, {false, false, false, false}},
        {"TapInTheGame", {500, 900}, {500, 900}, {false, false, false, false}},
    };
    for (const auto& c : cases) {
        probe->samples.clear();
        Drag(c.from, c.to, 2);
        EXPECT_EQ(probe->samples, c.samples) << c.name;
    }
}

TEST_F(EventSystemTest, TheMouseHoversAndClicksWhenNoFingerIsDown) {
    ClickCounter counter;
    RectTransform* b = Box("B", canvas, {0, 0, 300, 300});
    b->gameObject()->AddComponent<Button>()->onClick.Add(&counter, &ClickCounter::On);
    AddRecorder<PressRecorder>(b);
    touches->PushMouse(MouseEventType::Move, 0, {100, 100});
    world.Step();
    EXPECT_TRUE(events().IsPointerOverWidget(PointerEventData::kMousePointerId));
    touches->PushMouse(MouseEventType::ButtonDown, 0, {100, 100});
    world.Step();
    touches->PushMouse(MouseEventType::ButtonUp, 0, {100, 100});
    world.Step();
    EXPECT_EQ(counter.clicks, 1);
    EXPECT_EQ(log, (Log{"enter B", "down B", "up B", "click B"}));  // still hovering

    // While a finger is down the mouse is left alone: a backend reporting the left button as a
    // finger too must not press twice.
    counter.clicks = 0;
    touches->PushMouse(MouseEventType::ButtonDown, 0, {100, 100});
    touches->Down(0, {100, 100});
    world.Step();
    touches->PushMouse(MouseEventType::ButtonUp, 0, {100, 100});
    touches->Up(0, {100, 100});
    world.Step();
    EXPECT_EQ(counter.clicks, 1);
}

TEST_F(EventSystemTest, PressingOutsideTheSelectionDeselectsIt) {
    RectTransform* field = Box("Field", canvas, {0, 0, 400, 100});
    auto* input = field->gameObject()->AddComponent<InputField>();
    Box("Elsewhere", canvas, {0, 500, 400, 100});
    Tap({100, 50});
    EXPECT_EQ(events().currentSelectedGameObject(), field->gameObject());
    EXPECT_TRUE(input->isFocused());
    Tap({100, 50});  // again on the field: stays
    EXPECT_TRUE(input->isFocused());
    Tap({100, 550});
    EXPECT_EQ(events().currentSelectedGameObject(), nullptr);
    EXPECT_FALSE(input->isFocused());
}
