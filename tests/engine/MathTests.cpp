// Vectors, scalar helpers, colours, matrices and the seeded random generator.
//
//   Vector3*   normalising, handedness, angles, stepping, clamping, projection, SmoothDamp
//   Mathf*     clamping and interpolation, wrapping, rounding, angles, SmoothDamp
//   Color*     HSV and hex conversions
//   Matrix*    TRS and inverse, points against quaternion maths, projections
//   Random*    determinism, ranges, shapes and their distributions
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/Mathf.h"
#include "engine/Matrix4x4.h"
#include "engine/Quaternion.h"
#include "engine/Random.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"

namespace {

using Engine::Color;
using Engine::Matrix4x4;
using Engine::Quaternion;
using Engine::Random;
using Engine::Rng;
using Engine::Vector2;
using Engine::Vector3;
namespace Mathf = Engine::Mathf;

::testing::AssertionResult Near(const Vector3& actual, const Vector3& expected,
                                float tolerance = 1e-5f) {
    // Measures the length of the difference, not each component, and counts a distance equal to
    // the tolerance as near. A NaN in either vector makes the comparison false, so it is reported
    // as a failure.
    if ((actual - expected).magnitude() <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not within "
           << tolerance << " of (" << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

// ---- Vector3 ----

TEST(Vector3Normalize, UnitLengthOrZeroForVectorsTooShort) {
    struct Case {
        Vector3 v, expected;
    };
    // The cut-off is by length: 2e-5 still becomes a unit vector, while 1e-6, and about 1.7e-6 for
    // the three-component case, become zero. The square of 1e-30 underflows to 0 in a float, so
    // dividing by that length would not give a finite result.
    const Case cases[] = {
        {{3, 4, 0}, {0.6f, 0.8f, 0}}, {{0, -2e-5f, 0}, {0, -1, 0}},
        {{1e-6f, 0, 0}, {0, 0, 0}},   {{1e-6f, -1e-6f, 1e-6f}, {0, 0, 0}},
        {{1e-30f, 0, 0}, {0, 0, 0}},  {{0, 0, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.v.ToString());
        Vector3 n = c.v.normalized();
        EXPECT_TRUE(std::isfinite(n.x) && std::isfinite(n.y) && std::isfinite(n.z));
        EXPECT_TRUE(Near(n, c.expected));
        // The in-place version must treat every case as the copying one does, short vectors
        // included.
        Vector3 m = c.v;
        m.Normalize();
        EXPECT_TRUE(Near(m, c.expected));
    }
}

TEST(Vector3Cross, IsLeftHandedInTheEnginesAxes) {
    const Vector3 r = Vector3::right(), u = Vector3::up(), f = Vector3::forward();
    // Each product of two neighbours in the cycle right, up, forward gives the third; swapping the
    // operands flips the sign.
    EXPECT_EQ(Vector3::Cross(r, u), f);
    EXPECT_EQ(Vector3::Cross(u, f), r);
    EXPECT_EQ(Vector3::Cross(f, r), u);
    EXPECT_EQ(Vector3::Cross(u, r), Vector3::back());
    Vector3 a{1, 2, 3}, b{-2, 0.5f, 4};
    EXPECT_EQ(Vector3::Cross(a, b), -Vector3::Cross(b, a));
    // A cross product is perpendicular to its inputs: here it is (6.5, -10, 4.5), and its dot
    // product with (1, 2, 3) is 6.5 - 20 + 13.5 = 0.
    EXPECT_NEAR(Vector3::Dot(Vector3::Cross(a, b), a), 0.0f, 1e-5f);
}

TEST(Vector3Angle, UnsignedAndSignedAngles) {
    struct Case {
        Vector3 from, to, axis;
        float angle, signedAngle;
    };
    // The sign depends on the axis: forward to right is +90 about up and -90 about down. Parallel
    // vectors must give 0, not the NaN that acos returns for a cosine rounded past 1. A zero or
    // extremely short vector has no direction, and its angle is defined as 0.
    const Case cases[] = {
        {Vector3::forward(), Vector3::right(), Vector3::up(), 90, 90},
        {Vector3::forward(), Vector3::left(), Vector3::up(), 90, -90},
        {Vector3::forward(), Vector3::right(), Vector3::down(), 90, -90},
        {Vector3::forward(), {1, 0, 1}, Vector3::up(), 45, 45},
        {{0, 0, 3}, {0, -2, 0}, Vector3::right(), 90, 90},  // pitch down is positive
        {{1, 2, 3}, {1, 2, 3}, Vector3::up(), 0, 0},
        {{1, 2, 3}, {2, 4, 6}, Vector3::up(), 0, 0},
        {Vector3::forward(), Vector3::zero(), Vector3::up(), 0, 0},
        {{1e-16f, 0, 0}, Vector3::up(), Vector3::forward(), 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from.ToString() + " -> " + c.to.ToString());
        EXPECT_NEAR(Vector3::Angle(c.from, c.to), c.angle, 1e-3f);
        EXPECT_NEAR(Vector3::SignedAngle(c.from, c.to, c.axis), c.signedAngle, 1e-3f);
    }
    // Opposite vectors have a zero cross product, which gives no side to choose, so only the
    // unsigned angle is checked here.
    EXPECT_NEAR(Vector3::Angle(Vector3::forward(), Vector3::back()), 180.0f, 1e-3f);
}

TEST(Vector3Angle, SignedAngleAgreesWithAngleAxis) {
    // A positive SignedAngle about an axis is the turn that AngleAxis makes with that angle.
    const Vector3 axes[] = {Vector3::up(), Vector3::right(), {1, 1, -1}};
    for (const Vector3& axis : axes) {
        // Only the part perpendicular to the axis turns by the full angle. With a component along
        // the axis left in, the angle between v and its turned copy would be smaller than the turn
        // itself.
        Vector3 v = Vector3::ProjectOnPlane({0.3f, -0.7f, 1.1f}, axis);
        // Stays short of 180 either way, where the two turning directions meet and the sign could
        // not be told.
        for (float degrees : {-170.0f, -90.0f, -10.0f, 5.0f, 60.0f, 179.0f}) {
            Vector3 turned = Quaternion::AngleAxis(degrees, axis) * v;
            EXPECT_NEAR(Vector3::SignedAngle(v, turned, axis), degrees, 1e-2f)
                << axis.ToString() << " " << degrees;
        }
    }
}

TEST(Vector3MoveTowards, StepsAtMostMaxDeltaAndLandsOnTheTarget) {
    struct Case {
        Vector3 current, target;
        float maxDelta;
        Vector3 expected;
    };
    // The step is capped by the remaining distance: 5 allowed with 3 to go lands on the target.
    // When current and target coincide there is no direction to divide out, and the point must
    // stay put without turning into NaN.
    const Case cases[] = {
        {{0, 0, 0}, {10, 0, 0}, 3, {3, 0, 0}},
        {{1, 1, 1}, {1, 1, 4}, 5, {1, 1, 4}},  // would overshoot: lands
        {{0, 0, 0}, {3, 4, 0}, 5, {3, 4, 0}},  // exactly the distance
        {{0, 0, 0}, {3, 4, 0}, 0, {0, 0, 0}},
        {{0, 0, 0}, {3, 4, 0}, -5, {-3, -4, 0}},  // negative moves away
        {{2, 2, 2}, {2, 2, 2}, 1, {2, 2, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.current.ToString() + " -> " + c.target.ToString());
        EXPECT_TRUE(Near(Vector3::MoveTowards(c.current, c.target, c.maxDelta), c.expected));
    }
    // Landing is exact, not merely close.
    Vector3 target{0.1f, 0.7f, -0.3f}, p{5, 5, 5};
    // The distance is about 8.4, so steps of 0.37 land on the 23rd; the bound of 100 only stops
    // the loop if landing never becomes exact. Components are compared one by one so that no
    // tolerance can hide a near miss.
    for (int i = 0; i < 100 && !(p.x == target.x && p.y == target.y && p.z == target.z); ++i)
        p = Vector3::MoveTowards(p, target, 0.37f);
    EXPECT_EQ(p.x, target.x);
    EXPECT_EQ(p.y, target.y);
    EXPECT_EQ(p.z, target.z);
}

TEST(Vector3ClampMagnitudeAndProject, KeepDirection) {
    // Length 5 with a limit of 2.5 halves the vector. Shorter vectors pass through unscaled, and a
    // limit of 0 gives zero.
    EXPECT_TRUE(Near(Vector3::ClampMagnitude({3, 4, 0}, 2.5f), {1.5f, 2, 0}));
    EXPECT_TRUE(Near(Vector3::ClampMagnitude({3, 4, 0}, 10), {3, 4, 0}));
    EXPECT_TRUE(Near(Vector3::ClampMagnitude({0, 0, 0}, 1), {0, 0, 0}));
    EXPECT_TRUE(Near(Vector3::ClampMagnitude({0, -9, 0}, 0), {0, 0, 0}));

    struct Case {
        Vector3 v, normal, expected;
    };
    // Dividing by the normal's squared length removes its scale: (1,2,3) on (1,1,0) has dot
    // product 3 and squared length 2, so the result is 1.5 times the normal. A zero normal gives
    // zero instead of a division by zero.
    const Case cases[] = {
        {{1, 1, 0}, {2, 0, 0}, {1, 0, 0}},  // normal need not be unit length
        {{1, 1, 0}, {-1, 0, 0}, {1, 0, 0}},      {{3, -2, 5}, {0, 1, 0}, {0, -2, 0}},
        {{1, 2, 3}, {1, 1, 0}, {1.5f, 1.5f, 0}}, {{1, 2, 3}, {0, 0, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.v.ToString() + " on " + c.normal.ToString());
        EXPECT_TRUE(Near(Vector3::Project(c.v, c.normal), c.expected));
        // The two projections split the vector into parts along and across the normal, so they
        // must add up to it again. For a zero normal this means ProjectOnPlane returns the input
        // as it is.
        EXPECT_TRUE(
            Near(Vector3::Project(c.v, c.normal) + Vector3::ProjectOnPlane(c.v, c.normal), c.v));
    }
}

// Runs SmoothDamp for `seconds` at `fps` and returns where it got to.
Vector3 SmoothDampFor(float seconds, int fps, Vector3 from, Vector3 to, float smoothTime,
                      float maxSpeed = Mathf::Infinity) {
    // The velocity lives outside the loop because SmoothDamp both reads and updates it; resetting
    // it every frame would make each step start from rest.
    Vector3 velocity, p = from;
    float dt = 1.0f / fps;
    // Rounds the frame count, since a float product just under a whole number would lose a frame
    // if it were simply cut off.
    for (int i = 0; i < static_cast<int>(std::lround(seconds * fps)); ++i)
        p = Vector3::SmoothDamp(p, to, velocity, smoothTime, dt, maxSpeed);
    return p;
}

TEST(Vector3SmoothDamp, SettlesAlikeAt30_60And120FramesPerSecond) {
    const Vector3 from{0, 0, 0}, to{10, -5, 3};
    // Durations of whole frames at every rate, from mid-flight to nearly settled.
    for (float seconds : {0.2f, 0.5f, 1.0f}) {
        // The same 0.2 s takes 6, 12 or 24 steps at the three rates. The allowed gap of 0.1 is
        // under one percent of the path, which is about 11.6 units long.
        Vector3 at60 = SmoothDampFor(seconds, 60, from, to, 0.3f);
        EXPECT_TRUE(Near(SmoothDampFor(seconds, 30, from, to, 0.3f), at60, 0.1f)) << seconds;
        EXPECT_TRUE(Near(SmoothDampFor(seconds, 120, from, to, 0.3f), at60, 0.1f)) << seconds;
    }
    // After 1 s with a 0.3 s smooth time it is nearly there.
    EXPECT_TRUE(Near(SmoothDampFor(1, 60, from, to, 0.3f), to, 0.2f));
    EXPECT_TRUE(Near(SmoothDampFor(3, 60, from, to, 0.3f), to, 1e-3f));
}

TEST(Vector3SmoothDamp, NeverOvershootsAndRespectsMaxSpeed) {
    // Already moving fast towards the target: it arrives but never passes it.
    const Vector3 from{0, 0, 0}, to{4, 0, -4};
    // Starts at ten times the whole distance per second, so an undamped step of 1/60 s covers a
    // sixth of the way and the target would be passed within a few frames.
    Vector3 velocity = (to - from) * 10.0f, p = from;
    for (int i = 0; i < 300; ++i) {
        p = Vector3::SmoothDamp(p, to, velocity, 0.2f, 1.0f / 60);
        // Projects the offset from the target onto the direction of travel: negative before the
        // target, positive beyond it. The small allowance is for rounding only.
        ASSERT_LE(Vector3::Dot(p - to, to - from), 1e-4f) << i;
    }
    EXPECT_TRUE(Near(p, to, 1e-3f));
    // Capped at 2 units/s, one second covers at most 2 units of the 10.
    Vector3 capped = SmoothDampFor(1, 60, {0, 0, 0}, {10, 0, 0}, 0.1f, 2);
    EXPECT_LE(capped.x, 2.0f + 1e-3f);
    // The lower bound makes sure that the cap slows the motion without stalling it; the rest is
    // left for speeding up at the start.
    EXPECT_GT(capped.x, 1.5f);
}

// ---- Mathf ----

TEST(MathfClampLerp, ClampsAndInterpolates) {
    EXPECT_EQ(Mathf::Clamp(5.0f, 0.0f, 3.0f), 3.0f);
    EXPECT_EQ(Mathf::Clamp(-1.0f, 0.0f, 3.0f), 0.0f);
    EXPECT_EQ(Mathf::Clamp(2.5f, 0.0f, 3.0f), 2.5f);
    // A range with equal ends is valid and gives that one value, whatever the input.
    EXPECT_EQ(Mathf::Clamp(7, 1, 1), 1);
    EXPECT_EQ(Mathf::Clamp(-7, -3, 3), -3);
    EXPECT_EQ(Mathf::Clamp01(1.5f), 1.0f);

    struct Case {
        float a, b, t, lerp;
    };
    // The factor is held to 0..1 before blending, so -1 gives the first end and 2 the second. The
    // ends may be in falling order: 10 to 0 at 0.25 is 7.5. LerpUnclamped below carries on past
    // both ends.
    const Case cases[] = {
        {0, 10, 0.25f, 2.5f}, {10, 0, 0.25f, 7.5f}, {0, 10, -1, 0},
        {0, 10, 2, 10},       {-4, 4, 0.5f, 0},     {3, 3, 0.7f, 3},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(Mathf::Lerp(c.a, c.b, c.t), c.lerp) << c.a << " " << c.b << " " << c.t;
    }
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(0, 10, 2), 20.0f);
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(0, 10, -0.5f), -5.0f);
}

TEST(MathfInverseLerp, IsClampedAndZeroForAnEmptyRange) {
    struct Case {
        float a, b, v, expected;
    };
    // A falling range works through the signs: (2.5 - 10) / (0 - 10) = 0.75. Equal ends would
    // divide by zero, so the answer is fixed at 0 even when the value lies far outside.
    const Case cases[] = {
        {0, 10, 2.5f, 0.25f}, {10, 0, 2.5f, 0.75f}, {0, 10, -5, 0}, {0, 10, 15, 1},
        {-2, 2, 0, 0.5f},     {3, 3, 3, 0},         {3, 3, 10, 0},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(Mathf::InverseLerp(c.a, c.b, c.v), c.expected)
            << c.a << " " << c.b << " " << c.v;
    }
}

TEST(MathfRepeatPingPong, WrapIntoTheirRanges) {
    struct Case {
        float t, length, repeat, pingPong;
    };
    // Repeat has a period of the length, PingPong of twice the length. For -4 in 3, Repeat adds
    // two lengths and gives 2; PingPong first wraps to 2 within 6, still on the rising half, so it
    // gives 2 as well. For 4, PingPong is on the way back: 3 - |4 - 3| = 2.
    const Case cases[] = {
        {0, 3, 0, 0},          {1, 3, 1, 1},        {3, 3, 0, 3},          {4, 3, 1, 2},
        {5.5f, 3, 2.5f, 0.5f}, {6, 3, 0, 0},        {7.5f, 3, 1.5f, 1.5f}, {-1, 3, 2, 1},
        {-4, 3, 2, 2},         {-3, 3, 0, 3},       {-6, 3, 0, 0},         {-0.5f, 2, 1.5f, 0.5f},
        {370, 360, 10, 350},   {-10, 360, 350, 10}, {725, 360, 5, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.t) + " in " + std::to_string(c.length));
        EXPECT_NEAR(Mathf::Repeat(c.t, c.length), c.repeat, 1e-4f);
        EXPECT_NEAR(Mathf::PingPong(c.t, c.length), c.pingPong, 1e-4f);
    }
}

TEST(MathfRepeatPingPong, RepeatNeverReachesTheLength) {
    // Just below zero, t - floor(t / length) * length rounds up to length itself; a value used
    // as an index (frame = Repeat(time * fps, frameCount)) must still stay below the count.
    for (float t : {-1e-9f, -1e-12f, -3.0f - 1e-7f, 6.0f - 1e-7f, -1e-30f}) {
        for (float length : {1.0f, 3.0f, 360.0f}) {
            float r = Mathf::Repeat(t, length);
            EXPECT_GE(r, 0.0f) << t << " " << length;
            EXPECT_LT(r, length) << t << " " << length;
            // PingPong turns round at the length and does reach it, so its upper bound is
            // inclusive, unlike Repeat's.
            float p = Mathf::PingPong(t, length);
            EXPECT_GE(p, 0.0f) << t << " " << length;
            EXPECT_LE(p, length) << t << " " << length;
        }
    }
}

TEST(MathfRound, HalvesGoToTheEvenNeighbour) {
    struct Case {
        float v;
        int expected;
    };
    // 0.49999997 is the largest float below one half; adding 0.5 to it rounds up to 1, so rounding
    // by floor(v + 0.5) would wrongly give 1. The value 1000000.5 is exact in a float and goes
    // down to its even neighbour.
    const Case cases[] = {
        {0.5f, 0},
        {1.5f, 2},
        {2.5f, 2},
        {3.5f, 4},
        {-0.5f, 0},
        {-1.5f, -2},
        {-2.5f, -2},
        {2.6f, 3},
        {-2.6f, -3},
        {0.49999997f, 0},
        {1e6f + 0.5f, 1000000},
        {-7, -7},
        {0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::RoundToInt(c.v), c.expected) << c.v;
        EXPECT_EQ(Mathf::Round(c.v), static_cast<float>(c.expected)) << c.v;
    }
    // Floor and ceiling follow direction, not magnitude: a plain cast would turn -0.5 into 0 for
    // both.
    EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
    EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
}

TEST(MathfAngles, DeltaAngleIsTheShortestSignedDifference) {
    struct Case {
        float current, target, delta;
    };
    // The difference is brought into one turn and then to its short side: 0 to 190 is 190 - 360 =
    // -170, and 720 to 45 drops whole turns to give 45. An exact half turn comes out as +180.
    const Case cases[] = {
        {0, 90, 90},   {90, 0, -90},   {350, 10, 20},  {10, 350, -20},  {0, 180, 180},
        {0, 540, 180}, {0, 190, -170}, {720, 45, 45},  {-30, 30, 60},   {0, -90, -90},
        {45, 45, 0},   {-720, 1, 1},   {179, -179, 2}, {-179, 179, -2},
    };
    for (const Case& c : cases) {
        float d = Mathf::DeltaAngle(c.current, c.target);
        EXPECT_NEAR(d, c.delta, 1e-3f) << c.current << " -> " << c.target;
        EXPECT_GE(d, -180.0f);
        EXPECT_LE(d, 180.0f);
    }
}

TEST(MathfAngles, MoveTowardsAngleTurnsTheShortWay) {
    struct Case {
        float current, target, maxDelta, expected;
    };
    // The step follows the short way and stops at the target: 350 to 10 is a gap of 20, so 5 gives
    // 355 and 30 lands. From -170 to 170 the gap is -20, so a step of 15 goes down to -185, not
    // up.
    const Case cases[] = {
        {350, 10, 5, 355}, {350, 10, 30, 10}, {10, 350, 5, 5}, {0, 270, 10, -10},
        {0, 90, 10, 10},   {0, 90, 90, 90},   {90, 90, 5, 90}, {-170, 170, 15, -185},
    };
    for (const Case& c : cases) {
        float r = Mathf::MoveTowardsAngle(c.current, c.target, c.maxDelta);
        // Equal as directions: the result may be given plus or minus a full turn.
        EXPECT_NEAR(Mathf::DeltaAngle(r, c.expected), 0.0f, 1e-3f)
            << c.current << " -> " << c.target << " by " << c.maxDelta << " gave " << r;
    }
}

float ScalarSmoothDampFor(float seconds, int fps, float from, float to, float smoothTime,
                          float maxSpeed = Mathf::Infinity) {
    // As in the vector helper, the motion starts from rest and the velocity is carried from frame
    // to frame.
    float velocity = 0, v = from;
    for (int i = 0; i < static_cast<int>(std::lround(seconds * fps)); ++i)
        v = Mathf::SmoothDamp(v, to, velocity, smoothTime, 1.0f / fps, maxSpeed);
    return v;
}

TEST(MathfSmoothDamp, FrameRateIndependentMonotonicAndCapped) {
    for (float seconds : {0.2f, 1.0f}) {
        float at60 = ScalarSmoothDampFor(seconds, 60, 0, 10, 0.3f);
        EXPECT_NEAR(ScalarSmoothDampFor(seconds, 30, 0, 10, 0.3f), at60, 0.08f) << seconds;
        EXPECT_NEAR(ScalarSmoothDampFor(seconds, 120, 0, 10, 0.3f), at60, 0.08f) << seconds;
    }
    EXPECT_NEAR(ScalarSmoothDampFor(3, 60, 5, -5, 0.3f), -5.0f, 1e-3f);
    // The smooth time of 0.1 s would bring it near 10 within the second; the speed limit of 2 must
    // hold it to 2 units.
    EXPECT_LE(ScalarSmoothDampFor(1, 60, 0, 10, 0.1f, 2), 2.0f + 1e-3f);

    // Approaches from either side without passing the target, even when starting fast.
    for (float sign : {1.0f, -1.0f}) {
        // The start speed of 40 units per second points at a target only 3 away, so a first
        // undamped step would cover about 0.67. The second round mirrors everything to the
        // negative side.
        float v = 0, velocity = 40 * sign, target = 3 * sign;
        for (int i = 0; i < 200; ++i) {
            float next = Mathf::SmoothDamp(v, target, velocity, 0.2f, 1.0f / 60);
            // The distance to the target may not grow from one step to the next, apart from
            // rounding.
            ASSERT_LE(std::fabs(next - target), std::fabs(v - target) + 1e-4f) << i;
            v = next;
        }
        EXPECT_NEAR(v, target, 1e-3f);
    }
}

// ---- Color ----

TEST(ColorHsv, KnownHuesAndRoundTrips) {
    struct Case {
        Color c;
        float h, s, v;
    };
    // Hue is a fraction of a full turn, so green is 1/3. Greys have no hue and report 0, and black
    // also reports saturation 0 instead of dividing by its zero value. For (0.2, 0.4, 0.6) the
    // spread is 0.4: saturation 0.4 / 0.6 = 2/3, and hue (4 - 0.5) / 6 = 7/12.
    const Case cases[] = {
        {Color::red(), 0, 1, 1},
        {Color::green(), 1.0f / 3, 1, 1},
        {Color::blue(), 2.0f / 3, 1, 1},
        {{1, 0, 1}, 5.0f / 6, 1, 1},
        {{1, 1, 0}, 1.0f / 6, 1, 1},
        {{0, 1, 1}, 0.5f, 1, 1},
        {Color::grey(), 0, 0, 0.5f},
        {Color::black(), 0, 0, 0},
        {Color::white(), 0, 0, 1},
        {{0.5f, 0.25f, 0.25f}, 0, 0.5f, 0.5f},
        {{0.2f, 0.4f, 0.6f}, 7.0f / 12, 2.0f / 3, 0.6f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.c.ToHex());
        float h, s, v;
        Color::RGBToHSV(c.c, h, s, v);
        EXPECT_NEAR(h, c.h, 1e-5f);
        EXPECT_NEAR(s, c.s, 1e-5f);
        EXPECT_NEAR(v, c.v, 1e-5f);
        EXPECT_EQ(Color::HSVToRGB(h, s, v), c.c);
    }
    // Hue wraps around the colour wheel.
    EXPECT_EQ(Color::HSVToRGB(1, 1, 1), Color::red());
    EXPECT_EQ(Color::HSVToRGB(-1.0f / 6, 1, 1), Color(1, 0, 1));
    EXPECT_EQ(Color::HSVToRGB(7.0f / 6, 1, 1), Color(1, 1, 0));

    Rng rng(21);
    for (int i = 0; i < 200; ++i) {
        // Braces evaluate their elements from left to right, so the three draws go to the channels
        // in a fixed order and the seeded colours repeat on every compiler.
        Color c{rng.value(), rng.value(), rng.value()};
        float h, s, v;
        Color::RGBToHSV(c, h, s, v);
        ASSERT_EQ(Color::HSVToRGB(h, s, v), c) << c.ToHex();
    }
}

TEST(ColorHex, ParsesValidTextAndRefusesTheRest) {
    struct Case {
        const char* text;
        std::optional<Color> expected;
    };
    // Either six or eight digits are taken, with one optional # in front. "0xFF0000" has eight
    // characters, so it is its x and not its length that rules it out. The entries with a sign or
    // a space stand for input that a lenient number parser such as strtol would accept at least in
    // part.
    const Case cases[] = {
        {"#FF0000", Color::red()},
        {"00FF00", Color::green()},
        {"#0000ff", Color::blue()},
        {"#00FF0080", Color(0, 1, 0, 128 / 255.0f)},
        {"#aBcDeF", Color(0xAB / 255.0f, 0xCD / 255.0f, 0xEF / 255.0f)},
        {"", std::nullopt},
        {"#", std::nullopt},
        {"#FFF", std::nullopt},
        {"#FF00001", std::nullopt},
        {"#FF0000FF0", std::nullopt},
        {"##FF0000", std::nullopt},
        {"#GG0000", std::nullopt},
        {"#FF 000", std::nullopt},
        {"#-F0000", std::nullopt},
        {"0xFF0000", std::nullopt},
        {"FF0000#", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        std::optional<Color> got = Color::FromHex(c.text);
        // Both must agree on whether there is a colour at all before either is dereferenced, as
        // reading an empty optional is undefined.
        ASSERT_EQ(got.has_value(), c.expected.has_value());
        if (got) {
            EXPECT_EQ(*got, *c.expected);
        }
    }
    // Embedded NUL is not a digit.
    EXPECT_FALSE(
        Color::FromHex(std::string("#FF\0"
                                   "000",
                                   7)));
}

TEST(ColorHex, WritesRRGGBBAAAndRoundTrips) {
    EXPECT_EQ(Color::red().ToHex(), "#FF0000FF");
    EXPECT_EQ(Color(0, 0, 0, 0).ToHex(), "#00000000");
    // Channels are scaled by 255 and rounded to the nearest: 0.5 is 127.5 and becomes 0x80, 0.2 is
    // 51 or 0x33, and 0.25 is 63.75 and becomes 0x40.
    EXPECT_EQ(Color(0.5f, 0.2f, 1, 0.25f).ToHex(), "#8033FF40");
    EXPECT_EQ(Color(1.5f, -1, 2, -0.5f).ToHex(), "#FF00FF00");  // clamped, not wrapped
    for (int i = 0; i < 256; i += 17) {
        // Every channel is a whole number of 255ths, so two hex digits can hold it and the round
        // trip loses nothing. The four channels follow different patterns, so swapped channels
        // would show.
        Color c{i / 255.0f, (255 - i) / 255.0f, (i * 7 % 256) / 255.0f, (i / 2) / 255.0f};
        std::optional<Color> back = Color::FromHex(c.ToHex());
        ASSERT_TRUE(back) << c.ToHex();
        EXPECT_EQ(*back, c) << c.ToHex();
    }
}

// ---- Matrix4x4 ----

struct Trs {
    Vector3 t;
    Quaternion r;
    Vector3 s;
};

// Covers the plain identity, pure turns, uneven scale, a mirroring negative scale and a scale of
// 0.01, whose inverse multiplies by 100.
const Trs kTransforms[] = {
    {{0, 0, 0}, Quaternion::identity(), {1, 1, 1}},
    {{1, 2, 3}, Quaternion::Euler(30, 45, 60), {1, 1, 1}},
    {{-5, 0.5f, 10}, Quaternion::Euler(-80, 200, 10), {2, 0.5f, 3}},
    {{0, -3, 0}, Quaternion::AngleAxis(90, Vector3::up()), {-1, 1, 1}},  // mirrored
    {{100, 0, -50}, Quaternion::Euler(90, 0, 0), {0.01f, 0.01f, 0.01f}},
};

TEST(MatrixTrs, TimesItsInverseIsIdentity) {
    for (const Trs& c : kTransforms) {
        SCOPED_TRACE(c.t.ToString() + " " + c.r.ToString() + " " + c.s.ToString());
        Matrix4x4 m = Matrix4x4::TRS(c.t, c.r, c.s);
        // Checked in both orders, since matrix products do not commute and rounding differs
        // between the two.
        for (const Matrix4x4& product : {m * m.inverse(), m.inverse() * m}) {
            for (int row = 0; row < 4; ++row)
                for (int col = 0; col < 4; ++col)
                    EXPECT_NEAR(product(row, col), row == col ? 1.0f : 0.0f, 1e-4f)
                        << row << "," << col;
        }
    }
}

TEST(MatrixTrs, PointsAndVectorsMatchQuaternionAndScaleMaths) {
    Rng rng(4);
    for (const Trs& c : kTransforms) {
        SCOPED_TRACE(c.t.ToString() + " " + c.r.ToString() + " " + c.s.ToString());
        Matrix4x4 m = Matrix4x4::TRS(c.t, c.r, c.s);
        for (int i = 0; i < 20; ++i) {
            Vector3 p = rng.insideUnitSphere() * 5.0f;
            // The reference order is scale, then rotation, then translation. The vector check
            // below leaves out the translation, because directions do not move with the origin.
            Vector3 expected = c.t + c.r * Vector3::Scale(c.s, p);
            EXPECT_TRUE(Near(m.MultiplyPoint(p), expected, 1e-3f));
            EXPECT_TRUE(Near(m.MultiplyPoint3x4(p), expected, 1e-3f));
            EXPECT_TRUE(Near(m.MultiplyVector(p), c.r * Vector3::Scale(c.s, p), 1e-3f));
            // The tolerance is ten times wider here: undoing a scale of 0.01 multiplies the
            // rounding error of coordinates around 100 by 100.
            EXPECT_TRUE(Near(m.inverse().MultiplyPoint(expected), p, 1e-2f));
        }
    }
    // Products apply the right-hand matrix first, as transforms nest (parent * child).
    Matrix4x4 parent = Matrix4x4::TRS({0, 1, 0}, Quaternion::Euler(0, 90, 0), {2, 2, 2});
    Matrix4x4 child = Matrix4x4::Translate({0, 0, 1});
    // The child moves the origin to (0,0,1); the parent doubles it to (0,0,2), turns it to (2,0,0)
    // and lifts it to (2,1,0). In the other order the result would be (0,1,1).
    EXPECT_TRUE(Near((parent * child).MultiplyPoint({0, 0, 0}), {2, 1, 0}));
    EXPECT_TRUE(
        Near(Matrix4x4::Rotate(Quaternion::Euler(0, 90, 0)).MultiplyPoint({0, 0, 1}), {1, 0, 0}));
    EXPECT_TRUE(Near(Matrix4x4::Scale({1, 2, 3}).MultiplyPoint({1, 1, 1}), {1, 2, 3}));
}

TEST(MatrixProjection, MapsTheViewVolumeOntoClipSpace) {
    // Camera looking down +Z: near maps to depth -1, far to +1, the fov's top edge to y = 1.
    Matrix4x4 p = Matrix4x4::Perspective(60, 2, 0.5f, 100);
    // Half of the 60 degree field of view. At depth 10 the upper edge of the view lies at top *
    // 10, and with an aspect of 2 the right edge lies twice as far out.
    const float top = std::tan(30 * Mathf::Deg2Rad);
    EXPECT_TRUE(Near(p.MultiplyPoint({0, 0, 0.5f}), {0, 0, -1}, 1e-4f));
    EXPECT_TRUE(Near(p.MultiplyPoint({0, 0, 100}), {0, 0, 1}, 1e-4f));
    EXPECT_NEAR(p.MultiplyPoint({0, top * 10, 10}).y, 1.0f, 1e-4f);
    EXPECT_NEAR(p.MultiplyPoint({2 * top * 10, 0, 10}).x, 1.0f, 1e-4f);

    // Without perspective the volume is a box, so two opposite corners are enough to pin the scale
    // and offset of all three axes.
    Matrix4x4 o = Matrix4x4::Ortho(-4, 4, -3, 3, 1, 11);
    EXPECT_TRUE(Near(o.MultiplyPoint({4, 3, 11}), {1, 1, 1}, 1e-5f));
    EXPECT_TRUE(Near(o.MultiplyPoint({-4, -3, 1}), {-1, -1, -1}, 1e-5f));
}

// ---- Random ----

// A generator state whose next raw output is `out`: xoshiro128** outputs
// rotl(s1 * 5, 7) * 9, and 5 and 9 are invertible modulo 2^32.
Rng::State StateGiving(uint32_t out) {
    // Requires an odd number. Any odd a satisfies a * a = 1 modulo 8, so starting from a itself
    // gives 3 correct bits; the rounds raise that to 6, 12, 24 and then past 32. Unsigned
    // arithmetic wraps, which is the modulo the method needs.
    auto inverse = [](uint32_t a) {
        uint32_t x = a;  // Newton's iteration doubles the correct low bits each round
        for (int i = 0; i < 5; ++i) x *= 2u - a * x;
        return x;
    };
    // Undoes the output steps in reverse order: first the multiplication by 9, then the left
    // rotation by 7 through a right rotation, and last the multiplication by 5.
    uint32_t v = out * inverse(9u);
    v = (v >> 7) | (v << 25);
    Rng::State s;
    // The first output depends on s[1] alone. The other words only need to be non-zero: for an
    // output of 0, s[1] is 0 too, and a wholly zero state would be replaced by SetState.
    s.s[0] = 0x12345678u;
    s.s[1] = v * inverse(5u);
    s.s[2] = 0x9ABCDEF0u;
    s.s[3] = 0x0F1E2D3Cu;
    return s;
}

TEST(RandomGenerator, FollowsTheReferenceXoshiro128StarStarSequence) {
    // First outputs of the published algorithm from the state {1, 2, 3, 4}: pins the exact
    // numbers every platform must produce.
    Rng rng;
    rng.SetState({{1, 2, 3, 4}});
    // The first value can be followed by hand: the second state word is 2, times 5 is 10, rotated
    // left by 7 is 1280, times 9 is 11520. The state update then turns that word into 2 ^ (3 ^ 1)
    // = 0, hence the second output of 0.
    const uint32_t expected[] = {11520u, 0u, 5927040u, 70819200u};
    for (uint32_t e : expected) EXPECT_EQ(rng.NextUInt(), e);

    Rng crafted;
    // Checks StateGiving itself against the generator, as the range tests rely on it to reach the
    // extreme outputs.
    crafted.SetState(StateGiving(0xDEADBEEFu));
    EXPECT_EQ(crafted.NextUInt(), 0xDEADBEEFu);
}

TEST(RandomGenerator, SeedsExpandToTheirPinnedStreams) {
    // What a seed turns into is part of every saved replay and seeded run: each seed's first
    // outputs are pinned, ends of the seed range included.
    struct Case {
        uint32_t seed;
        uint32_t first[3];
    };
    const Case cases[] = {
        {0x00000000u, {0xDEC9045Du, 0x9A089D75u, 0xAB77D362u}},
        {0x00000001u, {0x650941BAu, 0x54D30301u, 0x25D2F321u}},
        {0x0000002Au, {0x69E85A2Au, 0xF843FAD0u, 0x0105185Fu}},
        {0xFFFFFFFFu, {0x13BDBE29u, 0x894D4F2Du, 0xA2D85227u}},
    };
    for (const Case& c : cases) {
        Rng made(c.seed);
        Rng reseeded(12345);
        // Moves the generator along under another seed first, so InitState has to replace the
        // whole state and not just add to it.
        reseeded.NextUInt();
        reseeded.InitState(c.seed);
        for (uint32_t expected : c.first) {
            EXPECT_EQ(made.NextUInt(), expected) << "seed " << c.seed;
            EXPECT_EQ(reseeded.NextUInt(), expected) << "seed " << c.seed << " (reseeded)";
        }
    }
}

TEST(RandomGenerator, SameSeedGivesTheSameSequence) {
    // Mixes all kinds of draw, so two generators agree only if each call also uses up the same
    // number of raw outputs. Each draw is its own statement, which fixes the order.
    auto draw = [](auto& gen) {
        std::vector<float> out;
        for (int i = 0; i < 50; ++i) {
            out.push_back(gen.value());
            out.push_back(gen.Range(-3.0f, 8.0f));
            out.push_back(static_cast<float>(gen.Range(0, 1000)));
            out.push_back(gen.insideUnitSphere().x);
            out.push_back(gen.rotation().w);
        }
        return out;
    };
    // Gives the static functions of Random the member syntax that draw expects, so the same lambda
    // runs on the global generator and on an Rng.
    struct Global {
        float value() { return Random::value(); }
        float Range(float a, float b) { return Random::Range(a, b); }
        int Range(int a, int b) { return Random::Range(a, b); }
        Vector3 insideUnitSphere() { return Random::insideUnitSphere(); }
        Quaternion rotation() { return Random::rotation(); }
    } global;

    Random::InitState(1234);
    std::vector<float> first = draw(global);
    Random::InitState(1234);
    EXPECT_EQ(draw(global), first);
    // The process-wide generator is an Rng like any other.
    Rng own(1234);
    EXPECT_EQ(draw(own), first);
    Random::InitState(1235);
    EXPECT_NE(draw(global), first);
    // Seed 0 is a seed like the others.
    Rng zero(0), zeroAgain(0);
    EXPECT_EQ(draw(zero), draw(zeroAgain));
}

TEST(RandomGenerator, SavedStateReplaysAndStreamsAreIndependent) {
    Random::InitState(99);
    // Moves off the freshly seeded state, so the replay below cannot pass by merely seeding again.
    Random::value();
    Random::State saved = Random::GetState();
    std::vector<float> after;
    for (int i = 0; i < 20; ++i) after.push_back(Random::value());
    Random::SetState(saved);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(Random::value(), after[i]) << i;

    // Drawing from a component's own Rng (or a copy of it) leaves the global stream alone.
    Random::SetState(saved);
    Rng shake(5);
    Rng copy = shake;
    for (int i = 0; i < 10; ++i) shake.value();
    // The global stream was set back to the saved state before shake drew ten values, so its next
    // value must still be the first recorded one.
    EXPECT_EQ(Random::value(), after[0]);
    // The copy was taken before those draws and must have stayed where it was.
    EXPECT_NE(copy.GetState(), shake.GetState());

    // An all-zero state would repeat zeros forever; it is replaced.
    Rng stuck;
    stuck.SetState(Rng::State{});
    // A single 0 is a legitimate output, as the sequence from {1, 2, 3, 4} shows, so three outputs
    // are combined before deciding that the generator is stuck.
    EXPECT_NE(stuck.NextUInt() | stuck.NextUInt() | stuck.NextUInt(), 0u);
}

TEST(RandomRange, IntExcludesTheUpperBoundAndCoversTheRest) {
    struct Case {
        int a, b;
    };
    const Case cases[] = {{0, 1}, {0, 5}, {-3, 3}, {-10, -7}, {1000, 1017}};
    Rng rng(8);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.a) + ".." + std::to_string(c.b));
        std::set<int> seen;
        for (int i = 0; i < 3000; ++i) {
            int v = rng.Range(c.a, c.b);
            ASSERT_GE(v, c.a);
            ASSERT_LT(v, c.b);
            seen.insert(v);
        }
        // With all draws inside the bounds, as many distinct values as the span is wide means that
        // each one came up. The widest span is 17, so each value is expected about 176 times.
        EXPECT_EQ(static_cast<int>(seen.size()), c.b - c.a);
    }
    // An empty or reversed range gives a.
    EXPECT_EQ(rng.Range(5, 5), 5);
    // A reversed range gives its first argument and is not swapped: 7, not 2. The float version
    // below does accept reversed ends.
    EXPECT_EQ(rng.Range(7, 2), 7);
    // The widest range does not overflow.
    for (int i = 0; i < 1000; ++i) ASSERT_LT(rng.Range(INT_MIN, INT_MAX), INT_MAX);
    // Both signs must turn up, or the span of 2^32 - 1, which does not fit an int, was cut short.
    bool negative = false, positive = false;
    for (int i = 0; i < 100; ++i) {
        int v = rng.Range(INT_MIN, INT_MAX);
        negative |= v < 0;
        positive |= v > 0;
    }
    EXPECT_TRUE(negative && positive);
}

TEST(RandomRange, IntIsUnbiased) {
    // A span of 3 * 2^30 does not divide 2^32: a plain modulo of the raw output would make
    // the lowest third come up half of the time.
    Rng rng(31);
    // Computed in 64 bits because 3 * 2^30 does not fit an int; the results do: b is 2^30 and
    // lowThird is -2^30.
    const int b = static_cast<int>(INT_MIN + 3LL * (1LL << 30));
    const int lowThird = static_cast<int>(INT_MIN + (1LL << 30));
    int low = 0;
    const int n = 30000;
    for (int i = 0; i < n; ++i) low += rng.Range(INT_MIN, b) < lowThird;
    // A modulo would fold the top quarter of the raw outputs onto the lowest third and give 0.5.
    // The standard error for 30000 draws is about 0.003, so 0.02 leaves room for chance but not
    // for that.
    EXPECT_NEAR(low / double(n), 1.0 / 3, 0.02);

    int counts[6] = {};
    for (int i = 0; i < 60000; ++i) counts[rng.Range(0, 6)]++;
    // The standard deviation of each count is about 91, so 500 is more than five of them.
    for (int c : counts) EXPECT_NEAR(c, 10000, 500);
}

TEST(RandomRange, FloatStaysWithinBothEndsAndCanReachThem) {
    struct Case {
        float a, b;
    };
    const Case cases[] = {{0, 1}, {-3, 8}, {8, -3}, {0.1f, 0.7f}, {5, 5}, {-1e30f, 1e30f}};
    Rng rng(6);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.a) + ".." + std::to_string(c.b));
        const float lo = std::min(c.a, c.b), hi = std::max(c.a, c.b);
        // Each starts at the opposite end, so the draws have to pull them across the range.
        float seenLo = hi, seenHi = lo;
        for (int i = 0; i < 5000; ++i) {
            float v = rng.Range(c.a, c.b);
            ASSERT_GE(v, lo);
            ASSERT_LE(v, hi);
            seenLo = std::min(seenLo, v);
            seenHi = std::max(seenHi, v);
        }
        // Draws must come within one percent of each end; missing that zone 5000 times in a row is
        // practically impossible. For equal ends the margin is 0 and the value must be exact.
        EXPECT_LE(seenLo, lo + (hi - lo) * 0.01f);
        EXPECT_GE(seenHi, hi - (hi - lo) * 0.01f);

        // The extreme raw outputs give exactly the ends: b is included.
        Rng edge;
        edge.SetState(StateGiving(0xFFFFFFFFu));
        // The largest raw output maps to b and not to the greater end, so for the reversed range 8
        // to -3 it gives -3. Equality is exact: blending must not round past or short of the end.
        EXPECT_EQ(edge.Range(c.a, c.b), c.b);
        edge.SetState(StateGiving(0));
        EXPECT_EQ(edge.Range(c.a, c.b), c.a);
    }
    Rng edge;
    edge.SetState(StateGiving(0xFFFFFFFFu));
    EXPECT_EQ(edge.value(), 1.0f);
    // An output with just its low eight bits set must still give exactly 0, so those bits do not
    // reach the result.
    edge.SetState(StateGiving(0xFF));
    EXPECT_EQ(edge.value(), 0.0f);
}

TEST(RandomShapes, PointsLieInsideAndFillTheShapeEvenly) {
    Rng rng(17);
    const int n = 20000;
    int innerDisc = 0, innerBall = 0;
    Vector3 sphereSum, rotatedSum;
    int octants[8] = {};
    for (int i = 0; i < n; ++i) {
        Vector2 c = rng.insideUnitCircle();
        ASSERT_LE(c.magnitude(), 1.0f);
        innerDisc += c.magnitude() < 0.5f;

        Vector3 b = rng.insideUnitSphere();
        ASSERT_LE(b.magnitude(), 1.0f);
        innerBall += b.magnitude() < 0.5f;
        // The three signs form a number from 0 to 7: x above zero adds 1, y adds 2 and z adds 4,
        // so (+, -, +) is counted in slot 5.
        octants[(b.x > 0) + 2 * (b.y > 0) + 4 * (b.z > 0)]++;

        Vector3 s = rng.onUnitSphere();
        ASSERT_NEAR(s.magnitude(), 1.0f, 1e-6f);
        sphereSum += s;

        Quaternion q = rng.rotation();
        ASSERT_NEAR(std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w), 1.0f, 1e-6f);
        // A unit quaternion alone says nothing about even spread, so each rotation is judged by
        // where it sends one fixed axis.
        rotatedSum += q * Vector3::forward();
    }
    // Uniform by area and volume: a quarter of the disc and an eighth of the ball lie within
    // half the radius (taking the radius itself uniformly would give a half).
    EXPECT_NEAR(innerDisc / double(n), 0.25, 0.015);
    EXPECT_NEAR(innerBall / double(n), 0.125, 0.01);
    // Each octant expects 2500 of the 20000 points and may be off by 250; the standard deviation
    // is about 47.
    for (int count : octants) EXPECT_NEAR(count, n / 8, n / 80);
    // Directions and rotated axes point every way alike.
    EXPECT_LT((sphereSum / n).magnitude(), 0.03f);
    EXPECT_LT((rotatedSum / n).magnitude(), 0.03f);
}

TEST(RandomColorHSV, DrawsWithinTheGivenRanges) {
    Rng rng(2);
    for (int i = 0; i < 500; ++i) {
        Color c = rng.ColorHSV(0.1f, 0.2f, 0.5f, 0.6f, 0.7f, 0.9f, 0.25f, 0.5f);
        float h, s, v;
        Color::RGBToHSV(c, h, s, v);
        // Hue, saturation and value are recovered from the finished colour, so they get a small
        // slack for the conversion both ways. The fourth channel is not converted and is held to
        // its exact range.
        ASSERT_GE(h, 0.1f - 1e-4f);
        ASSERT_LE(h, 0.2f + 1e-4f);
        ASSERT_GE(s, 0.5f - 1e-4f);
        ASSERT_LE(s, 0.6f + 1e-4f);
        ASSERT_GE(v, 0.7f - 1e-4f);
        ASSERT_LE(v, 0.9f + 1e-4f);
        ASSERT_GE(c.a, 0.25f);
        ASSERT_LE(c.a, 0.5f);
    }
    Random::InitState(3);
    // Without a range for it, the fourth channel must be exactly 1.
    EXPECT_EQ(Random::ColorHSV().a, 1.0f);
}

}  // namespace
