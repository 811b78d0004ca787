// SDL events through SdlInput into the per-frame touch list (no window: events are fed as the
// window's listener would feed them).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/World.h"
#include "engine/platform/Input.h"
#include "engine/platform/TouchInput.h"
#include "engine/platform/sdl/SdlInput.h"
#include "tests/engine/input/DescribeTouches.h"

using namespace Engine;

namespace {

using InputTest::Describe;

// SDL events built by hand are fed to an SdlInput that the world's TouchInput owns, and the
// resulting touch list is compared as text. Finger positions are fractions of the window from 0 to
// 1, while mouse positions are window points; both must come out as drawable pixels with the
// origin at the bottom left. Each call to Frame is exactly one step of the world, so the calls in
// a test form a timeline and later expectations depend on earlier ones.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID touch = 7) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// Positions are in window points, unlike a finger's fractions. The default device 0 stands for a
// real mouse; SDL_TOUCH_MOUSEID marks an event SDL made from a touch.
SDL_Event MouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

class SdlInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto owned = std::make_unique<SdlInput>();
        // The raw pointer is taken before ownership moves into the world, and is how the tests
        // reach the input afterwards. It must not be used once the world is gone.
        sdl = owned.get();
        // A 500 x 1000 point window drawn at twice the density.
        sdl->SetSizes(1000, 2000, 500, 1000);
        TouchInput::Install(world, std::move(owned));
    }
    // Feeds a frame's events, steps, and describes the touch list.
    std::string Frame(std::initializer_list<SDL_Event> events) {
        // All events go in before the single step, so they share one frame even when they concern
        // the same finger.
        for (const SDL_Event& e : events) sdl->HandleEvent(e);
        world.Step();
        return Describe(Input::touches());
    }

    World world;
    SdlInput* sdl = nullptr;
};

TEST_F(SdlInputTest, TwoFingersGetSmallIdsInPixelsWithYFlipped) {
    const SDL_FingerID a = 90210, b = 31337;  // SDL's ids are arbitrary
    // x is 0.25 * 1000 = 250; y is flipped, (1 - 0.25) * 2000 = 1500.
    EXPECT_EQ(Frame({Finger(SDL_FINGERDOWN, a, 0.25f, 0.25f)}), "0 Began 250,1500");
    EXPECT_EQ(
        Frame({Finger(SDL_FINGERDOWN, b, 0.5f, 1.0f), Finger(SDL_FINGERMOTION, a, 0.25f, 0.5f)}),
        "0 Moved 250,1000 | 1 Began 500,0");
    EXPECT_EQ(Frame({}), "0 Stationary 250,1000 | 1 Stationary 500,0") << "held still";
    EXPECT_EQ(Frame({Finger(SDL_FINGERUP, a, 0.25f, 0.5f)}),
              "0 Ended 250,1000 | 1 Stationary 500,0");
    // The freed id is handed out again to the next finger.
    EXPECT_EQ(Frame({Finger(SDL_FINGERDOWN, 5, 0, 0)}), "1 Stationary 500,0 | 0 Began 0,2000");
}

// A finger is known by its device and finger id together; matching on the finger id alone would
// merge these two into one touch.
TEST_F(SdlInputTest, SameFingerIdOnTwoTouchDevicesIsTwoFingers) {
    EXPECT_EQ(
        Frame({Finger(SDL_FINGERDOWN, 0, 0.1f, 0.5f, 1), Finger(SDL_FINGERDOWN, 0, 0.9f, 0.5f, 2)}),
        "0 Began 100,1000 | 1 Began 900,1000");
}

TEST_F(SdlInputTest, TapWithinOneFrameShowsBeganThenEnded) {
    // A touch shows one phase per frame, so the lift is held back until the next frame. Without
    // that, a game reading the list once per frame would miss either the press or the release of a
    // quick tap.
    EXPECT_EQ(Frame({Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f), Finger(SDL_FINGERUP, 1, 0.5f, 0.5f)}),
              "0 Began 500,1000");
    EXPECT_EQ(Frame({}), "0 Ended 500,1000");
    EXPECT_EQ(Frame({}), "");
}

TEST_F(SdlInputTest, MouseActsAsFingerZeroInDrawablePixels) {
    EXPECT_EQ(Frame({MouseMotion(100, 100)}), "") << "hovering is no touch";
    // Point 100,100 doubles to 200,200 in pixels, then y flips to 2000 - 200 = 1800. The position
    // follows the mouse even with no button down.
    EXPECT_EQ(Input::mousePosition(), Vector2(200, 1800));
    EXPECT_EQ(Frame({MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 100)}),
              "0 Began 200,1800");
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Frame({MouseMotion(150, 100)}), "0 Moved 300,1800");
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Frame({MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 150, 100)}),
              "0 Ended 300,1800");
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

TEST_F(SdlInputTest, RightButtonIsMouseStateOnly) {
    // The right button is number 1 in Input, and it makes no entry in the touch list; only the
    // left button acts as a finger.
    EXPECT_EQ(Frame({MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 10, 10)}), "");
    EXPECT_TRUE(Input::GetMouseButton(1));
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(SdlInputTest, SyntheticEventsNeverShowTwice) {
    // A touch, with the mouse events SDL makes from it, and a touch SDL made from the mouse.
    EXPECT_EQ(Frame({Finger(SDL_FINGERDOWN, 4, 0.5f, 0.5f),
                     MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 250, 500, SDL_TOUCH_MOUSEID),
                     MouseMotion(260, 500, SDL_TOUCH_MOUSEID),
                     Finger(SDL_FINGERDOWN, 0, 0.1f, 0.1f, SDL_MOUSE_TOUCHID)}),
              "0 Began 500,1000");
    // The left press and the motion carried SDL_TOUCH_MOUSEID, so neither reached the mouse state:
    // the position is still zero, not the 520,1000 that the motion would have given.
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), Vector2::zero());
}

TEST_F(SdlInputTest, LosingFocusCancelsFingersAndReleasesButtons) {
    // Ids go by order of arrival, so the finger takes 0 and the mouse, pressed second, takes 1.
    // Its point 0,0 is the top left corner, pixel 0,2000.
    Frame({Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f),
           MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 0, 0)});
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    // One focus event ends both touches as Canceled rather than Ended, and also reports the button
    // as released, so nothing stays held while the window is away.
    EXPECT_EQ(Frame({focus}), "0 Canceled 500,1000 | 1 Canceled 0,2000");
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    // The finger's later lift belongs to no touch any more.
    EXPECT_EQ(Frame({Finger(SDL_FINGERUP, 1, 0.5f, 0.5f)}), "");
}

}  // namespace
