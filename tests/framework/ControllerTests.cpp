// The touch controller, fed by the scripted touch source through the real input system, with
// a real camera and game hub.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/platform/Screen.h"
#include "engine/platform/TouchInput.h"
#include "engine/platform/TouchScript.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/Controller.h"
#include "framework/GameManager.h"
#include "framework/SaveManager.h"

using namespace Engine;
using Brisk::Controller;
using Brisk::GameManager;

namespace {

// Hears the four controller events, in order, as "enter 0.500,0.500".
class EventLog {
public:
    EventLog() {
        Controller::OnTouchEnter.Add(this, &EventLog::Enter);
        Controller::OnTouchDrag.Add(this, &EventLog::Drag);
        Controller::OnTouchRelease.Add(this, &EventLog::Release);
        Controller::OnStartPosChanged.Add(this, &EventLog::Anchor);
    }
    ~EventLog() {
        Controller::OnTouchEnter.Remove(this, &EventLog::Enter);
        Controller::OnTouchDrag.Remove(this, &EventLog::Drag);
        Controller::OnTouchRelease.Remove(this, &EventLog::Release);
        Controller::OnStartPosChanged.Remove(this, &EventLog::Anchor);
    }
    std::vector<std::string> Take() { return std::exchange(lines, {}); }

    std::vector<std::string> lines;
    // isInputEnabled as each release handler saw it.
    std::vector<bool> enabledAtRelease;

private:
    void Note(const char* what, Vector2 p) {
        char text[64];
        std::snprintf(text, sizeof text, "%s %.3f,%.3f", what, p.x, p.y);
        lines.emplace_back(text);
    }
    void Enter(Vector2 p) { Note("enter", p); }
    void Drag(Vector2 p) { Note("drag", p); }
    void Anchor(Vector2 p) { Note("anchor", p); }
    void Release(Vector2 p) {
        Note("release", p);
        enabledAtRelease.push_back(Controller::Instance->isInputEnabled);
    }
};

using Lines = std::vector<std::string>;

class ControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetResolution(1000, 2000);
        Brisk::SaveManager::NewContainer();
        auto owned = std::make_unique<TouchScript>();
        touch = owned.get();
        TouchInput::Install(world, std::move(owned));
        camera = GameObject::Create("Main Camera")->AddComponent<Camera>();
        hub = GameObject::Create("GameManager")->AddComponent<GameManager>();
        controller = GameObject::Create("Controller")->AddComponent<Controller>();
        controller->mainCamera = camera;
        world.Step();  // first frame: Start
    }
    void TearDown() override {
        Screen::Reset();
        Brisk::SaveManager::NewContainer();
    }
    // Pixels of the 1000 x 2000 screen from normalised units.
    static Vector2 At(float x, float y) { return {x * 1000.0f, y * 2000.0f}; }

    World world;
    TouchScript* touch = nullptr;
    Camera* camera = nullptr;
    GameManager* hub = nullptr;
    Controller* controller = nullptr;
    EventLog events;
};

TEST_F(ControllerTest, DragPullsTheAnchorAlongBeforeTheDragEvent) {
    controller->maxDistanceStartToDrag = 0.1f;
    hub->StartGame();
    touch->Down(0, At(0.5f, 0.5f));
    world.Step();
    touch->Move(0, At(0.5f, 0.8f));
    world.Step();
    EXPECT_EQ(events.Take(),
              (Lines{"enter 0.500,0.500", "anchor 0.500,0.700", "drag 0.500,0.800"}));
    EXPECT_NEAR(controller->currentDistanceStartToDrag, 0.2f, 1e-5f);

    // Within reach of the anchor it stays put, and the excess reads negative.
    touch->Move(0, At(0.5f, 0.75f));
    world.Step();
    EXPECT_EQ(events.Take(), (Lines{"drag 0.500,0.750"}));
    EXPECT_NEAR(controller->currentDistanceStartToDrag, -0.05f, 1e-5f);
}

TEST_F(ControllerTest, FingerHeldStillDragsEveryFrameAndReleasesAtTheLastAcceptedPosition) {
    hub->StartGame();
    touch->Down(3, At(0.2f, 0.6f));
    world.StepFrames(3);
    EXPECT_EQ(events.Take(), (Lines{"enter 0.200,0.600", "drag 0.200,0.600", "drag 0.200,0.600"}));
    // The lift's own position is not taken: the release reports the last drag.
    touch->Up(3, At(0.9f, 0.9f));
    world.Step();
    EXPECT_EQ(events.Take(), (Lines{"release 0.200,0.600"}));
    EXPECT_EQ(controller->fingerID, -1);
    EXPECT_FALSE(controller->isInputStarted);
}

struct BandCase {
    const char* name;
    float startHeight;  // pixels on the 2000-pixel screen
    bool noads;
    bool adopted;
};

class ControllerBandTest : public ControllerTest, public ::testing::WithParamInterface<BandCase> {};

TEST_P(ControllerBandTest, TouchesBeginningInTheBannerBandAreIgnored) {
    Brisk::SaveManager::saveContainer().noads = GetParam().noads;
    hub->StartGame();
    touch->Down(0, {500, GetParam().startHeight});
    world.Step();
    EXPECT_EQ(controller->fingerID, GetParam().adopted ? 0 : -1);
    EXPECT_EQ(events.Take().size(), GetParam().adopted ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Heights, ControllerBandTest,
                         ::testing::Values(BandCase{"Below206", 200, false, false},
                                           BandCase{"Above206", 210, false, true},
                                           BandCase{"JustOnTheEdge", 206, false, true},
                                           BandCase{"NoAdsMakesItAllPlayArea", 200, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ControllerTest, DragIntoTheBandIsSkippedAndTheFingerStaysFollowed) {
    hub->StartGame();
    touch->Down(0, {500, 1000});
    world.Step();
    touch->Move(0, {500, 100});
    world.Step();
    touch->Move(0, {500, 400});
    world.Step();
    // The skipped frame moved nothing: the anchor (which follows at distance 0) and the drag
    // come from the next frame only.
    EXPECT_EQ(events.Take(),
              (Lines{"enter 0.500,0.500", "anchor 0.500,0.200", "drag 0.500,0.200"}));
    EXPECT_EQ(controller->fingerID, 0);
}

TEST_F(ControllerTest, SecondFingerIsIgnoredAndNotAdoptedAfterTheFirstLifts) {
    hub->StartGame();
    touch->Down(0, At(0.3f, 0.5f));
    touch->Down(1, At(0.7f, 0.5f));
    world.Step();
    touch->Move(1, At(0.7f, 0.6f));
    world.Step();
    touch->Up(1, At(0.7f, 0.6f));
    touch->Up(0, At(0.3f, 0.5f));
    touch->Down(2, At(0.1f, 0.5f));
    world.Step();
    EXPECT_EQ(events.Take(),
              (Lines{"enter 0.300,0.500", "drag 0.300,0.500", "release 0.300,0.500"}));

    // A finger still down when the first one lifts is never Began again: nothing follows it.
    touch->Move(2, At(0.1f, 0.6f));
    world.StepFrames(2);
    EXPECT_EQ(events.Take(), Lines{});
    touch->Down(4, At(0.4f, 0.4f));
    world.Step();
    EXPECT_EQ(events.Take(), (Lines{"enter 0.400,0.400"}));
    EXPECT_EQ(controller->fingerID, 4);
}

TEST_F(ControllerTest, GameEndDuringADragReleasesOnceWithInputAlreadyOff) {
    hub->StartGame();
    touch->Down(0, At(0.5f, 0.5f));
    world.Step();
    touch->Move(0, At(0.6f, 0.5f));
    world.Step();
    events.Take();
    hub->EndGame(false);
    EXPECT_EQ(events.Take(), (Lines{"release 0.600,0.500"}));
    EXPECT_EQ(events.enabledAtRelease, std::vector<bool>{false});

    // The finger is still down, and lifts later: input is off, nothing more is heard.
    touch->Move(0, At(0.7f, 0.5f));
    world.Step();
    touch->Up(0, At(0.7f, 0.5f));
    world.Step();
    hub->EndGame(true);
    EXPECT_EQ(events.Take(), Lines{});
}

TEST_F(ControllerTest, TouchBegunWhileInputIsOffIsNeverAdopted) {
    touch->Down(0, At(0.5f, 0.5f));
    world.Step();
    hub->StartGame();
    touch->Move(0, At(0.5f, 0.6f));
    world.StepFrames(2);
    EXPECT_EQ(events.Take(), Lines{});
    EXPECT_EQ(controller->fingerID, -1);
}

TEST_F(ControllerTest, CancelIsNotAReleaseUntilInputIsSwitched) {
    hub->StartGame();
    touch->Down(0, At(0.5f, 0.5f));
    world.Step();
    touch->Cancel(0, At(0.5f, 0.5f));
    world.StepFrames(3);
    EXPECT_EQ(events.Take(), (Lines{"enter 0.500,0.500"}));
    EXPECT_TRUE(controller->isInputStarted);
    EXPECT_EQ(controller->fingerID, 0);

    // While the cancelled finger is still followed, no other touch is adopted.
    touch->Down(1, At(0.2f, 0.2f));
    world.Step();
    EXPECT_EQ(events.Take(), Lines{});

    hub->StartGame();
    EXPECT_EQ(events.Take(), (Lines{"release 0.500,0.500"}));
    EXPECT_EQ(events.enabledAtRelease, std::vector<bool>{true});
    EXPECT_EQ(controller->fingerID, -1);
}

TEST_F(ControllerTest, DisabledControllerDoesNotHearTheGameStart) {
    controller->SetEnabled(false);
    hub->StartGame();
    EXPECT_FALSE(controller->isInputEnabled);
    controller->SetEnabled(true);
    hub->StartGame();
    EXPECT_TRUE(controller->isInputEnabled);
    EXPECT_EQ(Controller::Instance.get(), controller);
}

TEST_F(ControllerTest, WithoutAnyCameraTouchesAreIgnoredWithOneError) {
    DestroyImmediate(camera->gameObject());
    hub->StartGame();
    LogCapture log;
    touch->Down(0, At(0.5f, 0.5f));
    world.StepFrames(3);
    EXPECT_EQ(events.Take(), Lines{});
    EXPECT_EQ(log.Count(LogType::Error), 1);

    // The scene's main camera stands in for one that was never set.
    controller->mainCamera = nullptr;
    GameObject::Create("Other Camera")->AddComponent<Camera>();
    touch->Down(1, At(0.25f, 0.5f));
    world.Step();
    EXPECT_EQ(events.Take(), (Lines{"enter 0.250,0.500"}));
}

TEST_F(ControllerTest, SwipeAmplitudeStaysWithinTheHistory) {
    hub->StartGame();
    touch->Down(0, At(0.0f, 0.5f));
    world.Step();
    for (int i = 1; i <= 70; ++i) {
        touch->Move(0, At(i / 100.0f, 0.5f));
        world.Step();
    }
    // 0.25 s at 60 frames per second is 15 frames back.
    Application::SetTargetFrameRate(-1);
    EXPECT_NEAR(controller->GetMouseAmplitude().x, 0.15f, 1e-5f);
    // A target of 60 asks for entry 60 of 60: the oldest entry is used instead.
    Application::SetTargetFrameRate(60);
    EXPECT_NEAR(controller->GetMouseAmplitude().x, 0.59f, 1e-5f);
    Application::SetTargetFrameRate(-1);
}

}  // namespace

// A finger that lands on a widget belongs to the interface: it never becomes a throw, even
// when it is dragged off the widget, while one landing beside the widget does.
TEST_F(ControllerTest, FingerLandingOnAWidgetIsLeftToTheInterface) {
    UI::Canvas* canvas = UI::Canvas::Create();
    UI::RectTransform* panel = UI::RectTransform::Create("Panel", canvas);
    // The lower half of the canvas; a 1000 x 2000 screen is 960 x 1920 units.
    panel->SetAnchors({0, 0}, {1, 0.5f});
    panel->sizeDelta = {0, 0};
    panel->gameObject()->AddComponent<UI::Image>();
    world.Step();
    hub->StartGame();

    touch->Down(0, At(0.5f, 0.25f));
    world.Step();
    touch->Move(0, At(0.5f, 0.75f));
    world.Step();
    touch->Up(0, At(0.5f, 0.75f));
    world.Step();
    EXPECT_EQ(events.Take(), Lines{});
    EXPECT_FALSE(controller->isInputStarted);

    touch->Down(1, At(0.5f, 0.75f));
    world.Step();
    EXPECT_EQ(events.Take(), (Lines{"enter 0.500,0.750"}));
}
