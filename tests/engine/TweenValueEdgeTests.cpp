// Tween values at the edges: relative fades and relative rotations (whose operand order
// matters once the start is already turned), rotations beyond 360 degrees over incremental
// loops, incremental paths that do not start at the origin, oriented paths on the way back of
// a yoyo, and shakes that are short or fade out.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/tween/Tweens.h"

namespace {

using namespace Engine;

// Frames of an eighth of a second: every sample time below is exact in binary.
constexpr double kFrame = 0.125;

::testing::AssertionResult Near(const Vector3& actual, const Vector3& expected,
                                float tolerance = 1e-4f) {
    if ((actual - expected).magnitude() <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << actual.ToString() << " is not near " << expected.ToString();
}

::testing::AssertionResult SameRotation(const Quaternion& actual, const Quaternion& expected,
                                        float toleranceDegrees = 0.05f) {
    float angle = Quaternion::Angle(actual, expected);
    if (angle <= toleranceDegrees) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << actual.ToString() << " is " << angle << " degrees from " << expected.ToString();
}

class TweenValueEdgeTest : public ::testing::Test {
protected:
    TweenValueEdgeTest() { world.frameSeconds = kFrame; }
    Transform* Make(const Vector3& at = Vector3::zero()) {
        Transform* t = GameObject::Create("tweened")->transform();
        t->SetPosition(at);
        return t;
    }
    // Steps to `seconds` after the start of the test (a multiple of kFrame).
    void At(double seconds) {
        while (world.time().unscaledTime + 1e-9 < seconds) world.Step();
    }

    World world;
};

TEST_F(TweenValueEdgeTest, RelativeFadeAddsToTheStartAlphaAndLeavesTheColourAlone) {
    struct Case {
        float startAlpha, by, expected;
    } cases[] = {{0.8f, -0.5f, 0.3f}, {0.25f, 0.5f, 0.75f}, {0.0f, 1.0f, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.startAlpha) + " by " + std::to_string(c.by));
        World w;
        w.frameSeconds = kFrame;
        Color colour{0.2f, 0.4f, 0.6f, c.startAlpha};
        Tweens::Fade([&] { return colour; }, [&](const Color& v) { colour = v; }, c.by, 1.0f)
            .SetRelative()
            .SetEase(Ease::Linear);
        w.StepFrames(4);  // half way
        EXPECT_NEAR(colour.a, c.startAlpha + c.by * 0.5f, 1e-5f);
        w.StepFrames(4);
        EXPECT_NEAR(colour.a, c.expected, 1e-5f);
        EXPECT_EQ(colour.r, 0.2f);
        EXPECT_EQ(colour.g, 0.4f);
        EXPECT_EQ(colour.b, 0.6f);
    }
}

// A relative rotation turns about the object's own axes: start * offset, which differs from
// offset * start for an object that is already rolled.
TEST_F(TweenValueEdgeTest, RelativeRotationsTurnAboutTheStartsOwnAxes) {
    const Quaternion rolled = Quaternion::Euler(0, 0, 90);
    const Quaternion yaw = Quaternion::Euler(0, 90, 0);
    ASSERT_FALSE(SameRotation(rolled * yaw, yaw * rolled, 1.0f));

    Transform* turner = Make();
    turner->SetRotation(rolled);
    Tweens::Rotate(turner, Vector3(0, 90, 0), 1.0f).SetRelative();
    Quaternion value = rolled;
    Tweens::To([&] { return value; }, [&](const Quaternion& q) { value = q; }, yaw, 1.0f)
        .SetRelative();
    Quaternion halfway = rolled;
    Tweens::To([&] { return halfway; }, [&](const Quaternion& q) { halfway = q; }, yaw, 1.0f)
        .SetRelative()
        .SetEase(Ease::Linear);

    At(0.5);
    EXPECT_TRUE(SameRotation(halfway, rolled * Quaternion::Euler(0, 45, 0)));
    At(1.0);
    EXPECT_TRUE(SameRotation(turner->rotation(), rolled * yaw));
    EXPECT_TRUE(SameRotation(value, rolled * yaw));
}

// Each incremental loop of a rotation beyond 360 degrees adds the whole turn again, from the
// first moment of the loop.
TEST_F(TweenValueEdgeTest, IncrementalLoopsOfARotationBeyond360KeepTurning) {
    struct Sample {
        double at;
        float yaw;  // accumulated degrees
    } samples[] = {{0.5, 100}, {1.0, 200}, {1.5, 300}, {2.0, 400}, {2.75, 550}, {3.0, 600}};
    Transform* t = Make();
    Tween tw = Tweens::Rotate(t, Vector3(0, 200, 0), 1.0f, RotateMode::Beyond360)
                   .SetEase(Ease::Linear)
                   .SetLoops(3, LoopType::Incremental);
    for (const Sample& s : samples) {
        At(s.at);
        EXPECT_TRUE(SameRotation(t->rotation(), Quaternion::Euler(0, s.yaw, 0))) << "at " << s.at;
    }
    EXPECT_FALSE(tw.IsActive());
}

// An incremental path moves on by its own span (end minus start) each loop, wherever it
// starts.
TEST_F(TweenValueEdgeTest, IncrementalPathsShiftByTheirSpanWhereverTheyStart) {
    struct Case {
        const char* name;
        Vector3 start;
        std::vector<Vector3> points;
        bool relative;
        Vector3 atOneAndAHalf, atEnd;
    } cases[] = {
        {"absolute, away from the origin", {1, 2, 3}, {{1, 2, 7}}, false, {1, 2, 9}, {1, 2, 15}},
        {"relative, away from the origin", {-4, 1, 0}, {{2, 0, 0}}, true, {-1, 1, 0}, {2, 1, 0}},
        {"absolute, two legs", {5, 0, 5}, {{5, 0, 6}, {7, 0, 6}}, false, {7.5f, 0, 7}, {11, 0, 8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w;
        w.frameSeconds = kFrame;
        Transform* t = GameObject::Create("walker")->transform();
        t->SetPosition(c.start);
        Tweens::Path(t, c.points, 1.0f, PathType::Linear)
            .SetRelative(c.relative)
            .SetEase(Ease::Linear)
            .SetLoops(3, LoopType::Incremental);
        w.StepFrames(12);  // 1.5 s
        EXPECT_TRUE(Near(t->position(), c.atOneAndAHalf, 1e-3f));
        w.StepFrames(12);
        EXPECT_TRUE(Near(t->position(), c.atEnd, 1e-3f));
    }
}

// Oriented along a yoyo path, the object faces the way it moves: forward on the way out,
// backward on the way back.
TEST_F(TweenValueEdgeTest, OrientedYoyoPathFacesTheWayItMovesOnEveryLeg) {
    struct Sample {
        double at;
        Vector3 forward;
        float z;
    } samples[] = {{0.5, Vector3::forward(), 5},
                   {1.5, Vector3::back(), 5},
                   {2.25, Vector3::forward(), 2.5f},
                   {3.75, Vector3::back(), 2.5f}};
    Transform* t = Make();
    Tweens::Path(t, {{0, 0, 10}}, 1.0f, PathType::Linear)
        .SetEase(Ease::Linear)
        .SetOrientToPath()
        .SetLoops(4, LoopType::Yoyo);
    for (const Sample& s : samples) {
        At(s.at);
        EXPECT_NEAR(t->position().z, s.z, 1e-3f) << "at " << s.at;
        EXPECT_TRUE(Near(t->forward(), s.forward, 1e-3f)) << "at " << s.at;
    }
}

// However short the shake, it moves (at least one shake out and back).
TEST_F(TweenValueEdgeTest, AShortShakeStillMoves) {
    struct Case {
        float seconds, vibrato;
    } cases[] = {{0.125f, 4.0f}, {0.25f, 4.0f}, {0.25f, 5.5f}, {0.5f, 1.0f}, {1.0f, 0.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.seconds) + " s at " + std::to_string(c.vibrato));
        World w;
        w.frameSeconds = 1.0 / 64.0;
        const Vector3 home{1, 2, 3};
        Transform* t = GameObject::Create("shaken")->transform();
        t->SetPosition(home);
        Tween tw = Tweens::ShakePosition(t, c.seconds, 1.0f, c.vibrato);
        float largest = 0;
        while (tw.IsActive()) {
            w.Step();
            largest = std::max(largest, (t->position() - home).magnitude());
        }
        EXPECT_GT(largest, 0.5f);
        EXPECT_EQ(t->position(), home);
    }
}

// A fading shake's swings shrink evenly to nothing: swing i of n reaches
// strength * (1 - i / (n - 1)); without the fade every swing reaches the full strength.
TEST_F(TweenValueEdgeTest, AShakeFadesOutEvenlyOrNotAtAll) {
    for (bool fadeOut : {true, false}) {
        SCOPED_TRACE(fadeOut ? "fading" : "steady");
        World w;
        w.frameSeconds = kFrame;
        Transform* t = GameObject::Create("shaken")->transform();
        // 8 swings in one second: each ends on a frame, where the shake is at its offset.
        Tweens::ShakePosition(t, 1.0f, 2.0f, 8.0f, 90.0f, fadeOut).SetEase(Ease::Linear);
        for (int i = 0; i < 7; ++i) {
            w.Step();
            const float expected = fadeOut ? 2.0f * (1.0f - static_cast<float>(i) / 7.0f) : 2.0f;
            EXPECT_NEAR(t->position().magnitude(), expected, 1e-3f) << "swing " << i;
        }
        w.Step();
        EXPECT_EQ(t->position(), Vector3::zero());
    }
}

}  // namespace
