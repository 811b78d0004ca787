// The touch controller with another finger listed before the followed one: the other finger's
// moves, stillness, cancel and lift are skipped, and the followed finger is still heard in the
// same frame.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/platform/TouchInput.h"
#include "engine/platform/TouchScript.h"
#include "engine/render/Camera.h"
#include "framework/Controller.h"
#include "framework/GameManager.h"
#include "framework/SaveManager.h"

using namespace Engine;
using Brisk::Controller;
using Brisk::GameManager;

namespace {

using Lines = std::vector<std::string>;

// The controller's touch events, in order, as "drag 0.500,0.500".
class TouchEvents {
public:
    // The handler lists belong to the class, not to a controller instance, so this object must
    // take its three entries out again in the destructor with the same target and method pairs.
    TouchEvents() {
        Controller::OnTouchEnter.Add(this, &TouchEvents::Enter);
        Controller::OnTouchDrag.Add(this, &TouchEvents::Drag);
        Controller::OnTouchRelease.Add(this, &TouchEvents::Release);
    }
    ~TouchEvents() {
        Controller::OnTouchEnter.Remove(this, &TouchEvents::Enter);
        Controller::OnTouchDrag.Remove(this, &TouchEvents::Drag);
        Controller::OnTouchRelease.Remove(this, &TouchEvents::Release);
    }
    // Hands over what was heard since the previous call and leaves the list empty, so each check
    // below covers only the frames stepped in between.
    Lines Take() { return std::exchange(lines_, {}); }

private:
    void Note(const char* what, Vector2 p) {
        // Three decimals hide the rounding of the trip from pixels back to normalised units, which
        // lets positions be compared as text.
        char text[64];
        std::snprintf(text, sizeof text, "%s %.3f,%.3f", what, p.x, p.y);
        lines_.emplace_back(text);
    }
    void Enter(Vector2 p) { Note("enter", p); }
    void Drag(Vector2 p) { Note("drag", p); }
    void Release(Vector2 p) { Note("release", p); }
    Lines lines_;
};

class ControllerFingerOrderTest : public ::testing::Test {
protected:
    // The raw pointer is taken before ownership of the touch source moves to the input system. The
    // last step gives the new components their first frame before a test sends a touch.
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
        world.Step();
    }
    // Resolution and save data are set through static calls and don't go away with the world, so
    // they are put back here.
    void TearDown() override {
        Screen::Reset();
        Brisk::SaveManager::NewContainer();
    }
    // Turns normalised units into pixels of the screen set in SetUp: (0.2, 0.5) becomes (200,
    // 1000), and the events report 0.200,0.500 again.
    static Vector2 At(float x, float y) { return {x * 1000.0f, y * 2000.0f}; }

    World world;
    TouchScript* touch = nullptr;
    Camera* camera = nullptr;
    GameManager* hub = nullptr;
    Controller* controller = nullptr;
    // Declared last, so it is destroyed first and its handlers are gone before the world is torn
    // down.
    TouchEvents events;
};

}  // namespace

TEST_F(ControllerFingerOrderTest, AFingerListedBeforeTheFollowedOneIsSkippedNotAStop) {
    enum class Other { Moves, HoldsStill, Cancels, Lifts };
    struct Case {
        const char* name;
        Other other;
    } cases[] = {{"moves", Other::Moves},
                 {"holds still", Other::HoldsStill},
                 {"cancels", Other::Cancels},
                 {"lifts", Other::Lifts}};
    // All rounds share one controller and one world, so each must end with no finger down and no
    // event left unread.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("the other finger ") + c.name);
        // Finger 7 goes down while input is off, so it is never followed; finger 3 goes down
        // after the start and is followed, listed after finger 7.
        hub->EndGame(false);
        touch->Down(7, At(0.9f, 0.9f));
        // This frame uses up the beginning of finger 7 while input is off. Without it, the finger
        // would begin after StartGame and could be followed.
        world.Step();
        hub->StartGame();
        touch->Down(3, At(0.2f, 0.5f));
        world.Step();
        // These asserts secure the setup: unless finger 7 comes first in the list and finger 3 is
        // the followed one, the rest would prove nothing about skipping.
        ASSERT_EQ(Input::touchCount(), 2);
        ASSERT_EQ(Input::GetTouch(0).fingerId, 7);
        ASSERT_EQ(Input::GetTouch(1).fingerId, 3);
        ASSERT_EQ(controller->fingerID, 3);
        EXPECT_EQ(events.Take(), Lines{"enter 0.200,0.500"});

        switch (c.other) {
            case Other::Moves:
                touch->Move(7, At(0.8f, 0.8f));
                break;
            case Other::HoldsStill:
                break;
            case Other::Cancels:
                touch->Cancel(7, At(0.9f, 0.9f));
                break;
            case Other::Lifts:
                touch->Up(7, At(0.9f, 0.9f));
                break;
        }
        // Sent in the same frame as the other finger's change, so a scan that stopped at finger 7
        // would lose this drag.
        touch->Move(3, At(0.3f, 0.5f));
        world.Step();
        EXPECT_EQ(events.Take(), Lines{"drag 0.300,0.500"});
        EXPECT_EQ(controller->fingerID, 3);
        EXPECT_TRUE(controller->isInputStarted);

        touch->Up(3, At(0.35f, 0.5f));
        world.Step();
        // The lift happens at 0.35, but the release reports the last drag position, 0.300.
        EXPECT_EQ(events.Take(), Lines{"release 0.300,0.500"});
        EXPECT_EQ(controller->fingerID, -1);
        touch->Up(7, At(0.9f, 0.9f));  // ends it if it is still down
        world.StepFrames(2);
        EXPECT_EQ(events.Take(), Lines{});
        // The next round expects exactly two touches with finger 7 at index 0, so a leftover
        // finger must stop the test here.
        ASSERT_EQ(Input::touchCount(), 0);
    }
}
