// The browser's touch and mouse event records through WebTouchTranslator into the per-frame
// touch list, on a phone-sized canvas (no browser: the records are made here as the page's
// listeners would fill them).
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "engine/World.h"
#include "engine/platform/Input.h"
#include "engine/platform/TouchInput.h"
#include "engine/platform/web/portable/WebTouchTranslator.h"
#include "tests/engine/input/DescribeTouches.h"

using namespace Engine;

namespace {

using InputTest::Describe;

// The world's touch source, as WebInput is: it drains the translator at each poll.
class TranslatorSource : public TouchSource {
public:
    explicit TranslatorSource(WebTouchTranslator& t) : t_(t) {}
    void Poll(std::vector<TouchEvent>& touches, std::vector<MouseEvent>& mouse) override {
        t_.Drain(touches, mouse);
    }

private:
    WebTouchTranslator& t_;
};

class WebTouchTranslatorTest : public ::testing::Test {
protected:
    // A 400 x 800 CSS pixel canvas at a device pixel ratio of 2: an 800 x 1600 buffer.
    WebTouchTranslatorTest() : metrics(WebCanvasMetrics::Compute(400, 800, 2)), web(metrics) {
        TouchInput::Install(world, std::make_unique<TranslatorSource>(web));
    }

    void Send(WebTouchPhase phase, std::initializer_list<WebTouchPoint> points) {
        const std::vector<WebTouchPoint> list(points);
        web.OnTouch(phase, list.data(), static_cast<int>(list.size()));
    }
    std::string Step() {
        world.Step();
        return Describe(Input::touches());
    }

    WebCanvasMetrics metrics;
    WebTouchTranslator web;
    World world;
};

TEST_F(WebTouchTranslatorTest, FingersGetSmallIdsInBufferPixelsWithYFlipped) {
    // The browser's identifiers only grow; the engine's ids stay small and are reused.
    Send(WebTouchPhase::Start, {{1041, 100, 200}});
    EXPECT_EQ(Step(), "0 Began 200,1200");
    // touchmove lists every finger on the canvas; only the changed ones are news.
    Send(WebTouchPhase::Start, {{1041, 100, 200, false}, {1042, 400, 800}});
    Send(WebTouchPhase::Move, {{1041, 100, 400}, {1042, 400, 800, false}});
    EXPECT_EQ(Step(), "0 Moved 200,800 | 1 Began 800,0");
    Send(WebTouchPhase::End, {{1041, 100, 400}, {1042, 400, 800, false}});
    EXPECT_EQ(Step(), "0 Ended 200,800 | 1 Stationary 800,0");
    Send(WebTouchPhase::Start, {{1043, 0, 0}});
    EXPECT_EQ(Step(), "1 Stationary 800,0 | 0 Began 0,1600") << "the freed id comes back";
    Send(WebTouchPhase::Cancel, {{1042, 400, 800}, {1043, 0, 0}});
    EXPECT_EQ(Step(), "1 Canceled 800,0 | 0 Canceled 0,1600");
    EXPECT_EQ(Step(), "");
    EXPECT_EQ(web.fingersDown(), 0);
}

TEST_F(WebTouchTranslatorTest, StrayRecordsNeverMakeAFingerShowTwiceOrFromNothing) {
    // Lifts and moves of fingers that went down before the page listened are ignored.
    Send(WebTouchPhase::Move, {{7, 10, 10}});
    Send(WebTouchPhase::End, {{8, 10, 10}});
    EXPECT_EQ(Step(), "");
    // A second start for a finger already down (its end was lost) only moves it.
    Send(WebTouchPhase::Start, {{9, 100, 100}});
    EXPECT_EQ(Step(), "0 Began 200,1400");
    Send(WebTouchPhase::Start, {{9, 150, 100}});
    EXPECT_EQ(Step(), "0 Moved 300,1400");
    EXPECT_EQ(web.fingersDown(), 1);
}

TEST_F(WebTouchTranslatorTest, MouseButtonsMapFromTheDomAndTheLeftOneIsAFinger) {
    web.OnMouseMove(50, 50);
    EXPECT_EQ(Step(), "") << "hovering is no touch";
    EXPECT_EQ(Input::mousePosition(), Vector2(100, 1500));
    web.OnMouseButton(true, 0, 50, 50);
    web.OnMouseButton(true, 0, 50, 50);  // a repeated press changes nothing
    EXPECT_EQ(Step(), "0 Began 100,1500");
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    web.OnMouseMove(60, 40);
    EXPECT_EQ(Step(), "0 Moved 120,1520");
    web.OnMouseButton(false, 0, 60, 40);
    EXPECT_EQ(Step(), "0 Ended 120,1520");
    EXPECT_TRUE(Input::GetMouseButtonUp(0));

    // DOM buttons 1 middle, 2 right, 3 back, 4 forward; ours 2, 1, 3, 4. Only state.
    struct Case {
        int dom, engine;
    };
    for (const Case c : {Case{1, 2}, Case{2, 1}, Case{3, 3}, Case{4, 4}}) {
        web.OnMouseButton(true, c.dom, 10, 10);
        EXPECT_EQ(Step(), "") << "button " << c.dom;
        EXPECT_TRUE(Input::GetMouseButtonDown(c.engine)) << "button " << c.dom;
        web.OnMouseButton(false, c.dom, 10, 10);
        web.OnMouseButton(false, c.dom, 10, 10);  // a stray release changes nothing
        Step();
        EXPECT_TRUE(Input::GetMouseButtonUp(c.engine)) << "button " << c.dom;
    }
    for (int dom : {-1, 5, 99}) web.OnMouseButton(true, dom, 10, 10);
    std::vector<TouchEvent> touches;
    std::vector<MouseEvent> mouse;
    web.Drain(touches, mouse);
    EXPECT_TRUE(touches.empty() && mouse.empty()) << "buttons the engine does not know";
}

TEST_F(WebTouchTranslatorTest, CancellingEndsEveryFingerAndReleasesHeldButtons) {
    Send(WebTouchPhase::Start, {{3, 100, 100}});
    web.OnMouseButton(true, 0, 200, 400);
    web.OnMouseButton(true, 2, 200, 400);
    Send(WebTouchPhase::Move, {{3, 120, 100}});
    EXPECT_EQ(Step(), "0 Began 240,1400 | 1 Began 400,800");
    web.CancelAll();
    EXPECT_EQ(Step(), "0 Canceled 240,1400 | 1 Canceled 400,800");
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(1));
    // Their lifts, arriving after all, are strays now.
    Send(WebTouchPhase::End, {{3, 120, 100}});
    web.OnMouseButton(false, 0, 200, 400);
    EXPECT_EQ(Step(), "");
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
}

TEST_F(WebTouchTranslatorTest, PositionsFollowTheCanvasAsItResizes) {
    Send(WebTouchPhase::Start, {{1, 200, 400}});
    EXPECT_EQ(Step(), "0 Began 400,800");
    // Turned to landscape at a ratio of 3: the same finger reads against the new buffer.
    metrics = WebCanvasMetrics::Compute(800, 400, 3);
    Send(WebTouchPhase::Move, {{1, 800, 400}});
    EXPECT_EQ(Step(), "0 Moved 2400,0");
}

}  // namespace
