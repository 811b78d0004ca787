// The joystick: the knob follows the finger inside the base's circle, the two axes report its
// offset in -1..1, and it recentres on release or when hidden; two sticks take a finger each.
#include "UiTestSupport.h"

using namespace UiTest;

namespace {

class JoystickTest : public UiFixture {
protected:
    // A base of 200 units centred at `centre` with a 60-unit knob at its middle.
    Joystick* MakeStick(const std::string& name, const Vector2& centre) {
        RectTransform* base = Box(name, canvas, {centre.x - 100, centre.y - 100, 200, 200});
        RectTransform* knob = RectTransform::Create(name + " Knob", base);
        knob->PlaceAt({0.5f, 0.5f}, {0, 0}, {60, 60});
        knob->gameObject()->AddComponent<Image>()->raycastTarget = false;
        auto* stick = base->gameObject()->AddComponent<Joystick>();
        stick->handle = knob;
        return stick;
    }
    static Vector2 Knob(const Joystick* s) { return s->handle->anchoredPosition; }
};

}  // namespace

TEST_F(JoystickTest, KnobFollowsTheFingerWithinTheBaseAndAxesReportItsOffset) {
    Joystick* stick = MakeStick("S", {500, 500});
    EXPECT_EQ(stick->Horizontal(), 0);
    EXPECT_EQ(stick->Vertical(), 0);

    struct Case {
        Vector2 finger;  // relative to the base centre, canvas units
        Vector2 axes;
    };
    const Case cases[] = {
        {{50, 0}, {0.5f, 0}},          // inside: under the finger
        {{0, -80}, {0, -0.8f}},        // down is negative
        {{300, 0}, {1, 0}},            // past the rim: held at the radius
        {{-300, 400}, {-0.6f, 0.8f}},  // clamped along the finger's direction
    };
    Down({500 + 10, 500});  // the press itself moves the knob
    EXPECT_NEAR(stick->Horizontal(), 0.1f, 1e-5f);
    EXPECT_TRUE(stick->isHeld());
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.finger.x << "," << c.finger.y);
        MoveTo(Vector2(500, 500) + c.finger);
        EXPECT_NEAR(stick->Horizontal(), c.axes.x, 1e-5f);
        EXPECT_NEAR(stick->Vertical(), c.axes.y, 1e-5f);
        EXPECT_NEAR(Knob(stick).x, c.axes.x * 100, 1e-3f);
        EXPECT_NEAR(Knob(stick).y, c.axes.y * 100, 1e-3f);
        EXPECT_LE(Knob(stick).magnitude(), 100 + 1e-3f);
    }
    Up({500 - 300, 500 + 400});
    EXPECT_FALSE(stick->isHeld());
    EXPECT_EQ(stick->Direction(), Vector2::zero());
    EXPECT_EQ(Knob(stick), Vector2::zero());
}

TEST_F(JoystickTest, DeadZoneAndHandleRangeShapeTheReading) {
    Joystick* stick = MakeStick("S", {500, 500});
    stick->deadZone = 0.2f;
    stick->handleRange = 0.5f;
    Down({500 + 15, 500});
    EXPECT_EQ(stick->Horizontal(), 0);  // 0.15 of the radius: inside the dead zone
    MoveTo({500 + 60, 500});
    EXPECT_NEAR(stick->Horizontal(), 0.6f, 1e-5f);
    EXPECT_NEAR(Knob(stick).x, 30, 1e-3f);  // the knob travels half the radius at most
    Up({500 + 60, 500});
}

TEST_F(JoystickTest, HidingAHeldStickRecentresItAndItIgnoresOtherFingers) {
    Joystick* left = MakeStick("L", {300, 500});
    Joystick* right = MakeStick("R", {800, 500});
    Down({300 - 50, 500}, 0);
    Down({800, 500 + 90}, 1);
    MoveTo({300 - 100, 500}, 0);
    EXPECT_NEAR(left->Horizontal(), -1, 1e-5f);
    EXPECT_NEAR(right->Vertical(), 0.9f, 1e-5f);
    EXPECT_EQ(right->Horizontal(), 0);  // finger 0 moving does not reach the right stick

    Up({800, 590}, 1);
    EXPECT_EQ(right->Direction(), Vector2::zero());
    EXPECT_NEAR(left->Horizontal(), -1, 1e-5f);  // still held by finger 0

    left->gameObject()->SetActive(false);
    EXPECT_FALSE(left->isHeld());
    EXPECT_EQ(left->Direction(), Vector2::zero());
    EXPECT_EQ(Knob(left), Vector2::zero());
}
