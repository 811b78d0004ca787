// Scroll views: content follows the finger within its clamps, short content rests by its
// pivot, flicks glide to a stop, and what lies outside the viewport is neither drawn nor hit.
#include "UiTestSupport.h"

using namespace UiTest;

namespace {

class ScrollRectTest : public UiFixture {
protected:
    // A 400 x 400 viewport at (100, 100) with a 400 x `height` list anchored at its top.
    void Build(float height) {
        view = Box("View", canvas, {100, 100, 400, 400});
        scroll = view->gameObject()->AddComponent<ScrollRect>();
        content = RectTransform::Create("Content", view);
        content->SetAnchors({0, 1}, {1, 1});
        content->pivot = {0.5f, 1};
        content->sizeDelta = {0, height};
        scroll->content = content;
        world.Step();
    }
    float contentTop() { return content->worldRect().yMax(); }

    RectTransform* view = nullptr;
    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
};

}  // namespace

TEST_F(ScrollRectTest, ContentFollowsTheFingerAndStopsAtBothEnds) {
    Build(1000);
    scroll->inertia = false;
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);  // showing the top
    const struct {
        float from, to;
        float top;  // content top afterwards (the view's top is at 500)
    } drags[] = {
        {200, 450, 750},   // up by 250: exactly with the finger
        {200, 600, 1100},  // 600 hidden below: stops with the bottom in view
        {450, 300, 950},  {100, 480, 1100},
        {300, -600, 500},  // down past the top: back to the start
    };
    for (const auto& d : drags) {
        Drag({300, d.from}, {300, d.to}, 6);
        EXPECT_NEAR(contentTop(), d.top, 1e-3f) << d.from << " -> " << d.to;
        EXPECT_NEAR(content->worldRect().xMin(), 100, 1e-3f) << "not horizontal";
    }
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(contentTop(), 1100, 1e-3f);
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(contentTop(), 800, 1e-3f);
}

TEST_F(ScrollRectTest, HorizontalListsMoveOnlySideways) {
    Build(400);
    content->SetAnchors({0, 0}, {0, 1});  // 1200 wide, hung from the view's left edge
    content->pivot = {0, 0.5f};
    content->sizeDelta = {1200, 0};
    scroll->horizontal = true;
    scroll->vertical = false;
    scroll->inertia = false;
    const struct {
        Vector2 from, to;
        float left;  // content's left edge afterwards (the view's is at 100)
    } drags[] = {
        {{450, 300}, {150, 450}, -200},   // left by 300; the vertical part is ignored
        {{450, 300}, {-450, 300}, -700},  // 800 hidden: the right end stops at the view's
        {{150, 300}, {2000, 300}, 100},
    };
    for (const auto& d : drags) {
        Drag(d.from, d.to, 6);
        EXPECT_NEAR(content->worldRect().xMin(), d.left, 1e-3f) << d.to.x;
        EXPECT_NEAR(contentTop(), 500, 1e-3f);
    }
}

TEST_F(ScrollRectTest, ShortContentRestsWhereItsPivotPutsIt) {
    Build(150);
    Drag({300, 200}, {300, 450});
    EXPECT_NEAR(contentTop(), 500, 1e-3f);  // pinned to the top
    content->pivot = {0.5f, 0};
    world.Step();
    EXPECT_NEAR(content->worldRect().yMin(), 100, 1e-3f);  // a bottom pivot rests at the bottom
}

TEST_F(ScrollRectTest, AFlickGlidesOnAndStopsWithinTheClamps) {
    Build(3000);
    ValueLog<Vector2> moved;
    scroll->onValueChanged.Add(&moved, &ValueLog<Vector2>::On);
    Drag({300, 150}, {300, 450}, 3);  // 100 units a frame
    float released = contentTop();
    EXPECT_GT(scroll->velocity().y, 0.0f);
    world.StepSeconds(0.25);
    float gliding = contentTop();
    EXPECT_GT(gliding, released);
    world.StepSeconds(10);
    EXPECT_EQ(scroll->velocity(), Vector2::zero());
    EXPECT_GE(contentTop(), 500.0f);
    EXPECT_LE(contentTop(), 500.0f + 2600.0f);
    EXPECT_FALSE(moved.values.empty());

    // A touch stops the glide.
    Drag({300, 150}, {300, 450}, 3);
    Down({300, 300});
    float held = contentTop();
    world.StepSeconds(0.5);
    EXPECT_FLOAT_EQ(contentTop(), held);
    Up({300, 300});
}

TEST_F(ScrollRectTest, OutsideTheViewportNothingIsDrawnOrHit) {
    Build(1000);
    ClickCounter hidden, shown;
    RectTransform* top = Box("Top", content, {0, 900, 400, 100});
    top->gameObject()->AddComponent<Button>()->onClick.Add(&shown, &ClickCounter::On);
    // Below the view: canvas y 0..100 when the content is at rest.
    RectTransform* low = Box("Low", content, {0, 0, 400, 100});
    low->gameObject()->AddComponent<Button>()->onClick.Add(&hidden, &ClickCounter::On);
    world.Step();

    // The children are drawn cut to the viewport.
    const auto& batches = Canvas2D::batches();
    ASSERT_GE(batches.size(), 2u);
    EXPECT_FALSE(batches.front().clipped);  // the view's own image
    EXPECT_TRUE(batches.back().clipped);
    EXPECT_EQ(batches.back().clip, Rect(100, 100, 400, 400));

    Tap({300, 50});  // where "Low" is, outside the view
    EXPECT_EQ(hidden.clicks, 0);
    Tap({300, 450});
    EXPECT_EQ(shown.clicks, 1);
}

TEST_F(ScrollRectTest, TapsOnButtonsInTheListClickAndDragsFromThemScroll) {
    Build(1000);
    scroll->inertia = false;
    ClickCounter counter;
    RectTransform* item = Box("Item", content, {0, 800, 400, 200});
    item->gameObject()->AddComponent<Button>()->onClick.Add(&counter, &ClickCounter::On);
    world.Step();
    Tap({300, 400});
    EXPECT_EQ(counter.clicks, 1);
    Drag({300, 400}, {300, 250});  // starts on the button, pulls the list down: clamped
    Drag({300, 300}, {300, 450});
    EXPECT_EQ(counter.clicks, 1);
    EXPECT_NEAR(contentTop(), 650, 1e-3f);
}
