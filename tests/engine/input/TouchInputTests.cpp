// Phase synthesis of the per-frame touch list, driven through the scripted touch source.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/Debug.h"
#include "engine/World.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/platform/TouchInput.h"
#include "engine/platform/TouchScript.h"
#include "tests/engine/input/DescribeTouches.h"

using namespace Engine;

namespace {

using InputTest::Describe;

// One scripted scenario. The length of `frames` decides how many steps the test runs, so a
// trailing "" is a real check that the list has become empty, not padding.
struct PhaseCase {
    const char* name;
    const char* script;               // touch script text, frames from 1
    std::vector<std::string> frames;  // expected list after each frame
};

// SetUp gives each test an empty script in a fresh world. A test then either queues events through
// `source` or calls Use again to put another script in its place.
class TouchInputTest : public ::testing::Test {
protected:
    void Use(TouchScript script) {
        // The raw pointer has to be taken before the move, because the move hands the script over
        // and leaves `owned` null. After that the fixture only observes the script through
        // `source`.
        auto owned = std::make_unique<TouchScript>(std::move(script));
        source = owned.get();
        input = &TouchInput::Install(world, std::move(owned));
    }
    void SetUp() override { Use(TouchScript{}); }

    // Declared before the two pointers that refer to things installed in it; neither pointer owns
    // what it points to.
    World world;
    TouchScript* source = nullptr;
    TouchInput* input = nullptr;
};

// In the first case finger 1 lands in frame 1 and finger 0 in frame 2, yet 1 stays first: the list
// follows first contact, not finger id. Its lift in frame 4 shows as Ended for that frame, and
// from frame 5 finger 0 moves up to the front.
const PhaseCase kPhaseCases[] = {
    {"TwoFingersKeepOrderOfFirstContact",
     "1 down 1 200 200\n"
     "2 down 0 100 100\n"
     "2 move 1 210 200\n"
     "4 up 1 210 200\n"
     "6 up 0 100 100\n",
     {"1 Began 200,200", "1 Moved 210,200 | 0 Began 100,100",
      "1 Stationary 210,200 | 0 Stationary 100,100", "1 Ended 210,200 | 0 Stationary 100,100",
      "0 Stationary 100,100", "0 Ended 100,100", ""}},
    {"FingerHeldStillStaysStationaryEvenWhenReportedInPlace",
     "1 down 0 50 60\n"
     "3 move 0 50 60\n",
     {"0 Began 50,60", "0 Stationary 50,60", "0 Stationary 50,60", "0 Stationary 50,60"}},
    {"MovesWithinTheFirstFrameStayBegan",
     "1 down 0 50 60\n"
     "1 move 0 70 80\n"
     "2 move 0 75 80\n",
     {"0 Began 70,80", "0 Moved 75,80", "0 Stationary 75,80"}},
    {"CancelShowsOneFrameThenTheFingerIsGone",
     "1 down 0 10 10\n"
     "3 cancel 0 12 10\n",
     {"0 Began 10,10", "0 Stationary 10,10", "0 Canceled 12,10", ""}},
    {"DownAndUpInOneFrameStillShowsBeganThenEnded",
     "1 down 0 300 400\n"
     "1 up 0 300 400\n",
     {"0 Began 300,400", "0 Ended 300,400", ""}},
    {"TwoTapsOfOneFingerInOneFrameBothShow",
     "1 down 0 1 1\n"
     "1 up 0 2 2\n"
     "1 down 0 3 3\n"
     "1 up 0 4 4\n",
     {"0 Began 1,1", "0 Ended 2,2", "0 Began 3,3", "0 Ended 4,4", ""}},
    {"FingerIdReusedTheFrameAfterItsLift",
     "1 down 0 1 1\n"
     "2 up 0 1 1\n"
     "3 down 0 9 9\n",
     {"0 Began 1,1", "0 Ended 1,1", "0 Began 9,9"}},
    {"StrayMovesAndLiftsWithoutADownAreIgnored",
     "1 move 4 5 5\n"
     "1 up 5 5 5\n"
     "2 down 4 6 6\n",
     {"", "4 Began 6,6"}},
};

class TouchPhaseTest : public TouchInputTest, public ::testing::WithParamInterface<PhaseCase> {};

TEST_P(TouchPhaseTest, ListAfterEachFrame) {
    const PhaseCase& c = GetParam();
    std::string error;
    // This replaces SetUp's empty script before the first step, so no finger is down to be
    // cancelled and the script's frame 1 is the first world.Step() below.
    Use(TouchScript::FromText(c.script, c.name, &error));
    // A malformed line is dropped by the parser, so stop here rather than report confusing list
    // mismatches further down.
    ASSERT_EQ(error, "");
    for (std::size_t f = 0; f < c.frames.size(); ++f) {
        world.Step();
        EXPECT_EQ(Describe(Input::touches()), c.frames[f]) << "frame " << f + 1;
    }
}

// The case name becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Sequences, TouchPhaseTest, ::testing::ValuesIn(kPhaseCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TouchInputTest, DeltasAreSincePreviousFrame) {
    source->Down(0, {100, 100});
    world.Step();
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2::zero());
    EXPECT_EQ(Input::GetTouch(0).deltaTime, 0.0f);

    // Two moves in one frame add up: from 100,100 by way of 110,100 to 130,95 gives (30, -5), not
    // just the last leg of (20, -5).
    source->Move(0, {110, 100});
    source->Move(0, {130, 95});
    world.Step();
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(30, -5));
    EXPECT_FLOAT_EQ(Input::GetTouch(0).deltaTime, static_cast<float>(world.frameSeconds));

    // The lift carries its own position, which still counts as movement: 131 - 130 = 1.
    source->Up(0, {131, 95});
    world.Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(1, 0));
}

TEST_F(TouchInputTest, QuickTapsAtOnePlaceCountUp) {
    // Each tap takes three steps: down, up, and one for the ended touch to go. Without the last,
    // index 0 could still be the old touch when the next tap reads its count.
    auto tap = [&](Vector2 at) {
        source->Down(3, at);
        world.Step();
        int count = Input::GetTouch(0).tapCount;
        source->Up(3, at);
        world.Step();
        world.Step();  // the ended touch leaves the list
        return count;
    };
    EXPECT_EQ(tap({500, 500}), 1);
    EXPECT_EQ(tap({510, 505}), 2);
    EXPECT_EQ(tap({505, 500}), 3);
    EXPECT_EQ(tap({900, 500}), 1) << "too far from the previous tap";
    // The next tap lands exactly where the previous one did, so only the elapsed time can restart
    // the count.
    world.StepSeconds(1.0);
    EXPECT_EQ(tap({900, 500}), 1) << "too long after the previous tap";

    // A drag is not a tap, so the next touch starts a new count.
    source->Down(3, {100, 100});
    world.Step();
    source->Up(3, {400, 100});
    world.Step();
    world.Step();
    // The tap is placed where the drag lifted, so distance cannot be what restarts the count; the
    // 300 units travelled between down and up are.
    EXPECT_EQ(tap({400, 100}), 1);
}

TEST_F(TouchInputTest, ReplacingTheSourceCancelsFingersDown) {
    source->Down(0, {10, 10});
    source->Down(1, {20, 20});
    world.Step();
    // Use also repoints `source`, so the Down that follows goes to the new script. Fingers 0 and 1
    // belong to the old one and are cancelled at their last positions, listed ahead of the new
    // finger.
    Use(TouchScript{});
    source->Down(2, {30, 30});
    world.Step();
    EXPECT_EQ(Describe(Input::touches()), "0 Canceled 10,10 | 1 Canceled 20,20 | 2 Began 30,30");
    world.Step();
    EXPECT_EQ(Describe(Input::touches()), "2 Stationary 30,30");
}

TEST_F(TouchInputTest, MouseClickWithinOneFrameShowsDownThenUp) {
    source->PushMouse(MouseEventType::Move, 0, {5, 6});
    source->PushMouse(MouseEventType::ButtonDown, 0, {5, 6});
    source->PushMouse(MouseEventType::ButtonUp, 0, {7, 8});
    // Both button events arrive in this step, but the release is held back to the next one, so
    // code polling once per frame sees the button down for a full frame. The position is not held
    // back.
    world.Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::mousePosition(), Vector2(7, 8)) << "the pointer is where it was last seen";
    world.Step();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::mousePosition(), Vector2(7, 8));
    world.Step();
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(1));
    // A button number far out of range reads as not pressed.
    EXPECT_FALSE(Input::GetMouseButton(99));
}

// A plain TEST without the fixture, so nothing installs a TouchInput in this world.
TEST(TouchInputWithoutSystem, ReadsAsNoTouchesAndStillMouse) {
    World world;
    world.Step();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), Vector2::zero());
}

// ---------------------------------------------------------------- the script format

TEST(TouchScriptFormat, ReportsEachBadLineWithItsFieldAndKeepsTheRest) {
    // The capture must exist before parsing, since the errors are logged while FromText runs.
    LogCapture log;
    std::string error;
    TouchScript script = TouchScript::FromText(
        "# a comment\n"
        "\n"
        "2 down 0 10 20   # trailing comment\n"
        "x down 0 1 1\n"
        "3 press 0 1 1\n"
        "3 up 64 1 1\n"
        "3 up 0 1\n"
        "3 up 0 1 0.5q\n"
        "1 move 0 0.25n 100\n",
        "demo.touch", &error);
    EXPECT_EQ(script.steps().size(), 2u);
    EXPECT_EQ(script.steps()[0].frame, 1) << "sorted by frame";
    EXPECT_TRUE(script.steps()[0].x.normalised);
    EXPECT_EQ(log.Count(LogType::Error), 5);
    EXPECT_TRUE(log.Contains(LogType::Error, "'demo.touch' line 4: FRAME"));
    EXPECT_TRUE(log.Contains(LogType::Error, "line 5: ACTION"));
    EXPECT_TRUE(log.Contains(LogType::Error, "line 6: FINGER"));
    EXPECT_TRUE(log.Contains(LogType::Error, "line 7: expected 5 fields"));
    EXPECT_TRUE(log.Contains(LogType::Error, "line 8: Y"));
    // The log gets all five problems, while the error string is checked for the earliest.
    EXPECT_NE(error.find("line 4"), std::string::npos) << "the first problem";
}

TEST(TouchScriptFormat, MissingFileIsAnErrorAndAnEmptyScript) {
    LogCapture log;
    TouchScript script = TouchScript::FromFile("/nonexistent/brisk.touch");
    EXPECT_TRUE(script.steps().empty());
    EXPECT_TRUE(log.Contains(LogType::Error, "/nonexistent/brisk.touch"));
}

TEST_F(TouchInputTest, NormalisedCoordinatesFollowTheScreenAndLateStepsPlayAtOnce) {
    Screen::SetResolution(1000, 2000);
    world.StepFrames(5);
    Use(TouchScript::FromText("2 down 0 0.25n 0.75n\n9 up 0 1n 0\n", "late"));
    // On a 1000 by 2000 screen 0.25n and 0.75n become 250 and 1500.
    world.Step();  // frame 6: the frame-2 step has passed, so it plays now
    EXPECT_EQ(Describe(Input::touches()), "0 Began 250,1500");
    world.StepFrames(2);
    // Frames 7 and 8 have passed and the lift belongs to frame 9, so it must still be waiting.
    EXPECT_EQ(source->pending(), 1u);
    world.Step();  // frame 9
    EXPECT_EQ(Describe(Input::touches()), "0 Ended 1000,0");
    // The resolution is set through a static call rather than on this world, so it is put back for
    // the tests that follow.
    Screen::Reset();
}

}  // namespace

TEST(TouchScriptFormat, AFolderIsOneErrorAndAnEmptyScript) {
    const std::filesystem::path dir =
        std::filesystem::path(::testing::TempDir()) / "brisk-touch-folder.touch";
    // The folder carries a script's extension, so its name alone does not give it away. A folder
    // left from an earlier run is no obstacle here.
    std::filesystem::create_directories(dir);
    LogCapture log;
    std::string error;
    TouchScript script = TouchScript::FromFile(dir.string(), &error);
    EXPECT_TRUE(script.steps().empty());
    EXPECT_EQ(log.Count(LogType::Error), 1);
    EXPECT_EQ(error, "touch script '" + dir.string() + "': is a folder, not a script file");
    std::filesystem::remove_all(dir);
}

// Lines in any order play in frame order, lines of one frame in file order, however they were
// added (from text, or one by one, before or after some of them have played).
TEST_F(TouchInputTest, StepsPlayInFrameOrderWhateverOrderTheyCameIn) {
    struct Case {
        const char* name;
        const char* script;
        const char* expected;  // finger ids by frame order
    };
    // In the second case frame 3 holds fingers 9, 7 and 8 in that order, so sorting by finger id,
    // or a sort that shuffles equal frames, would fail.
    const Case cases[] = {
        {"descending", "5 down 5 1 1\n4 down 4 1 1\n3 down 3 1 1\n2 down 2 1 1\n1 down 1 1 1\n",
         "1 2 3 4 5"},
        {"one frame keeps file order", "3 down 9 1 1\n1 down 1 1 1\n3 down 7 1 1\n3 down 8 1 1\n",
         "1 9 7 8"},
        {"mixed", "4 down 4 1 1\n2 down 2 1 1\n4 down 6 1 1\n1 down 1 1 1\n2 down 3 1 1\n",
         "1 2 3 4 6"},
    };
    // Checks the order of the parsed steps only; nothing is played in this loop.
    for (const Case& c : cases) {
        TouchScript script = TouchScript::FromText(c.script, c.name);
        std::string order;
        for (const TouchScript::Step& s : script.steps())
            order += (order.empty() ? "" : " ") + std::to_string(s.fingerId);
        EXPECT_EQ(order, c.expected) << c.name;
    }

    // One by one, descending, with some already played: the rest still comes in frame order.
    TouchScript::Step step;
    step.type = TouchEventType::Down;
    step.x = step.y = {1, false};
    // Finger id equals frame number, so the ids seen later tell which frame's step played.
    for (int frame : {3, 2}) {
        step.frame = frame, step.fingerId = frame;
        source->Add(step);
    }
    world.StepFrames(2);  // frame 2 plays; frame 3 waits
    EXPECT_EQ(Describe(Input::touches()), "2 Began 1,1");
    // These are added while frame 3 is still pending, so they have to be sorted in behind it
    // without replaying frame 2.
    for (int frame : {6, 5, 4}) {
        step.frame = frame, step.fingerId = frame;
        source->Add(step);
    }
    std::string played;
    // Runs frames 3 to 6. No finger ever lifts, so earlier ones stay in the list, and counting
    // only Began touches records each finger once.
    for (int i = 0; i < 4; ++i) {
        world.Step();
        for (const Touch& t : Input::touches())
            if (t.phase == TouchPhase::Began) played += std::to_string(t.fingerId);
    }
    EXPECT_EQ(played, "3456");
}
