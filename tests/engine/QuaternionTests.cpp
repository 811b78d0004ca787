// Rotations in the engine's left-handed space (+X right, +Y up, +Z forward): Euler order and
// round trips, LookRotation, FromToRotation, interpolation along the shorter arc, stepping.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/Quaternion.h"
#include "engine/Random.h"

namespace {

using Engine::Quaternion;
using Engine::Vector3;

const Vector3 kRight = Vector3::right(), kLeft = Vector3::left(), kUp = Vector3::up(),
              kDown = Vector3::down(), kForward = Vector3::forward(), kBack = Vector3::back();

// Angle in degrees between two rotations, worked out in double from the relative rotation
// so that it stays accurate for tiny angles and does not lean on the code under test.
double AngleBetween(const Quaternion& a, const Quaternion& b) {
    // Each component is widened before it is multiplied, so the squares are not rounded to float.
    // Dividing by the lengths below lets the function accept quaternions that are not of unit
    // length.
    double na =
        std::sqrt(double(a.x) * a.x + double(a.y) * a.y + double(a.z) * a.z + double(a.w) * a.w);
    double nb =
        std::sqrt(double(b.x) * b.x + double(b.y) * b.y + double(b.z) * b.z + double(b.w) * b.w);
    double ax = -a.x / na, ay = -a.y / na, az = -a.z / na, aw = a.w / na;  // conjugate
    double bx = b.x / nb, by = b.y / nb, bz = b.z / nb, bw = b.w / nb;
    // This is the product conjugate(a) * b, the turn that leads from a to b. Its vector part has
    // length sin(angle / 2) and its scalar part is cos(angle / 2).
    double rx = aw * bx + ax * bw + ay * bz - az * by;
    double ry = aw * by + ay * bw + az * bx - ax * bz;
    double rz = aw * bz + az * bw + ax * by - ay * bx;
    double rw = aw * bw - ax * bx - ay * by - az * bz;
    // fabs makes q and -q count as the same rotation and keeps the result within 0 to 180. For a
    // quarter turn both arguments are 0.7071, so atan2 gives 45 degrees and doubling gives 90.
    // Unlike acos, atan2 stays accurate when the angle is close to zero.
    return 2.0 * std::atan2(std::sqrt(rx * rx + ry * ry + rz * rz), std::fabs(rw)) * 180.0 /
           3.14159265358979323846;
}

::testing::AssertionResult SameRotation(const Quaternion& actual, const Quaternion& expected,
                                        double toleranceDegrees = 0.01) {
    double angle = AngleBetween(actual, expected);
    // A NaN angle fails this comparison and so ends up as a failure, not a match.
    if (angle <= toleranceDegrees) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << actual.ToString() << " is " << angle << " degrees from " << expected.ToString();
}

::testing::AssertionResult Near(const Vector3& actual, const Vector3& expected,
                                float tolerance = 1e-5f) {
    // The tolerance is an absolute distance, so callers with longer vectors or harder cases pass a
    // wider one. A NaN component fails here too.
    if ((actual - expected).magnitude() <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not near ("
           << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

// Measures the quaternion as it is. SameRotation cannot replace this check, because AngleBetween
// divides the length out.
float Length(const Quaternion& q) {
    return std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
}

bool Finite(const Quaternion& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

// Each caller passes a fixed seed of its own, so the tests share no generator state and do not
// depend on the order they run in.
std::vector<Quaternion> RandomRotations(int n, uint32_t seed) {
    Engine::Rng rng(seed);
    std::vector<Quaternion> out;
    for (int i = 0; i < n; ++i) out.push_back(rng.rotation());
    return out;
}

TEST(QuaternionEuler, AxesFollowTheLeftHandedConventionsAndTheZXYOrder) {
    struct Case {
        Vector3 euler, input, expected;
    };
    const Case cases[] = {
        {{0, 90, 0}, kForward, kRight},  // yaw right
        {{0, -90, 0}, kForward, kLeft},
        {{0, 180, 0}, kForward, kBack},
        {{90, 0, 0}, kForward, kDown},  // pitch down
        {{-90, 0, 0}, kForward, kUp},
        {{90, 0, 0}, kUp, kForward},
        {{0, 0, 90}, kRight, kUp},  // roll
        {{0, 0, 90}, kForward, kForward},
        // Z first, then X, then Y: each of these lands elsewhere under any other order.
        {{0, 90, 90}, kUp, kForward},
        {{90, 0, 90}, kRight, kForward},
        {{90, 90, 0}, kUp, kRight},
        {{90, 90, 90}, kRight, kRight},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.euler.ToString() + " * " + c.input.ToString());
        // Take {90, 0, 90} on right: the roll turns right to up, the pitch turns up to forward,
        // and the zero yaw leaves it there. With the pitch first, right would not move and the
        // roll would then leave it at up.
        EXPECT_TRUE(Near(Quaternion::Euler(c.euler) * c.input, c.expected));
    }
}

TEST(QuaternionEuler, EulerAnglesRoundTripAndStayInZeroTo360) {
    struct Case {
        Vector3 euler;
        bool unique;  // away from x = +-90 the angles themselves come back (modulo 360)
    };
    // Pitch 135 is not unique although it is far from 90: {135, 20, 10} is the same rotation as
    // {45, 200, 190}. 270 is -90 under another name, and {-89, 370, 720} should come back as 271,
    // 10, 0.
    const Case cases[] = {
        {{0, 0, 0}, true},        {{30, 45, 60}, true},    {{-30, 200, -45}, true},
        {{10, -0.001f, 0}, true}, {{45, 0, 180}, true},    {{0, 359.9f, 0}, true},
        {{-89, 370, 720}, true},  {{89.9f, 10, 20}, true}, {{-89.9f, 10, 20}, true},
        {{90, 30, 0}, false},     {{90, 30, 40}, false},   {{-90, 30, 40}, false},
        {{270, 0, 0}, false},     {{90, 0, 0}, false},     {{135, 20, 10}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.euler.ToString());
        Quaternion q = Quaternion::Euler(c.euler);
        Vector3 e = q.eulerAngles();
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(e[i], 0.0f);
            // The upper bound is strict, which catches a wrap done by just adding 360: floats near
            // 360 are about 3e-5 apart, so -1e-6 + 360 rounds to 360 itself.
            EXPECT_LT(e[i], 360.0f);
        }
        // Near x = +-90 a float asin loses some precision, hence the wider tolerance.
        EXPECT_TRUE(SameRotation(Quaternion::Euler(e), q, 0.05));
        // DeltaAngle compares modulo 360, so an input of -30 matches a result of 330.
        if (c.unique) {
            for (int i = 0; i < 3; ++i)
                EXPECT_NEAR(Engine::Mathf::DeltaAngle(e[i], c.euler[i]), 0.0f, 0.02f) << i;
        }
    }
}

// At these pitches yaw and roll turn about the same line, so only their combination is fixed. {90,
// 25, 40} equals a yaw of 25 - 40 = -15 with no roll, and {-90, 25, 40} a yaw of 25 + 40 = 65.
TEST(QuaternionEuler, StraightUpOrDownPutsRollIntoYaw) {
    for (float x : {90.0f, -90.0f}) {
        SCOPED_TRACE(x);
        Vector3 e = Quaternion::Euler(x, 25, 40).eulerAngles();
        EXPECT_NEAR(Engine::Mathf::DeltaAngle(e.x, x), 0.0f, 0.05f);
        // Exactly zero, not nearly: the roll is set by choice here rather than computed from the
        // quaternion.
        EXPECT_EQ(e.z, 0.0f);
    }
}

TEST(QuaternionEuler, RandomRotationsRoundTrip) {
    for (const Quaternion& q : RandomRotations(500, 11)) {
        Vector3 e = q.eulerAngles();
        for (int i = 0; i < 3; ++i) {
            // ASSERT ends the test at the first bad sample, so one fault does not print hundreds
            // of failures.
            ASSERT_GE(e[i], 0.0f) << q.ToString();
            ASSERT_LT(e[i], 360.0f) << q.ToString();
        }
        ASSERT_TRUE(SameRotation(Quaternion::Euler(e), q, 0.05));
    }
}

TEST(QuaternionLookRotation, HonoursForwardAndKeepsUpInTheirPlane) {
    struct Case {
        Vector3 forward, up;
    };
    const Case cases[] = {
        {kForward, kUp},
        {kRight, kUp},
        {kBack, kUp},
        {{1, 1, 1}, kUp},
        {{1, 2, 3}, {0.3f, 1, 0}},
        {{0, -1, 0.1f}, kUp},
        {{0, 0, 5}, {0, 3, 0}},
        {kForward, kRight},
        {{-2, 0.5f, 1}, {1, 1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.forward.ToString() + " up " + c.up.ToString());
        Quaternion q = Quaternion::LookRotation(c.forward, c.up);
        EXPECT_NEAR(Length(q), 1.0f, 1e-5f);
        EXPECT_TRUE(Near(q * kForward, c.forward.normalized()));
        // The up argument is only a hint and need not be at right angles to forward. For forward
        // {1, 1, 1} and up {0, 1, 0} the projection is {-1/3, 2/3, -1/3}, which becomes about
        // {-0.408, 0.816, -0.408} at unit length.
        Vector3 expectedUp = Vector3::ProjectOnPlane(c.up, c.forward).normalized();
        EXPECT_TRUE(Near(q * kUp, expectedUp));
        // Left-handed: right = up x forward.
        EXPECT_TRUE(Near(q * kRight, Vector3::Cross(expectedUp, c.forward.normalized())));
    }
    // With up left to its default, looking right must be a plain yaw with no roll.
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(kRight), Quaternion::Euler(0, 90, 0)));
    // Looking straight down needs an up that is not vertical. With forward as up, the result is
    // the pure pitch that takes forward to down and up to forward.
    EXPECT_TRUE(
        SameRotation(Quaternion::LookRotation(kDown, kForward), Quaternion::Euler(90, 0, 0)));
}

TEST(QuaternionLookRotation, ZeroForwardGivesIdentity) {
    // A forward of length 1e-7 counts as zero as well. Normalizing it would give +X and so a
    // quarter turn instead of identity.
    for (Vector3 f : {Vector3::zero(), Vector3(1e-7f, 0, 0)}) {
        Quaternion q = Quaternion::LookRotation(f, kUp);
        EXPECT_EQ(q.w, 1.0f);
        EXPECT_EQ(q.x, 0.0f);
    }
}

TEST(QuaternionLookRotation, UpParallelToForwardStillLooksAlongForward) {
    struct Case {
        Vector3 forward, up;
    };
    // Parallel, opposite and zero up vectors all leave nothing after projection onto the plane
    // across forward. The roll is then undefined, so the checks below cover only the length and
    // the forward direction.
    const Case cases[] = {
        {kUp, kUp},
        {kDown, kUp},
        {kForward, kForward},
        {kForward, kBack},
        {{0, 0, 1}, {0, 0, -2}},
        {{3, 3, 3}, {1, 1, 1}},
        {kRight, kLeft},
        {kUp, Vector3::zero()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.forward.ToString() + " up " + c.up.ToString());
        Quaternion q = Quaternion::LookRotation(c.forward, c.up);
        // Checked first and fatally, since normalizing a zero cross product is the likely way to
        // get NaN here and the later messages would then say little.
        ASSERT_TRUE(Finite(q)) << q.ToString();
        EXPECT_NEAR(Length(q), 1.0f, 1e-5f);
        EXPECT_TRUE(Near(q * kForward, c.forward.normalized()));
    }
}

TEST(QuaternionAngleAxis, RotatesAboutTheAxisAndMeasuresBack) {
    struct Case {
        float degrees;
        Vector3 axis, input, expected;
        float angle;  // what Angle(identity, q) reports
    };
    const Case cases[] = {
        {90, kUp, kForward, kRight, 90},
        {-90, kUp, kForward, kLeft, 90},
        {90, {0, 5, 0}, kForward, kRight, 90},  // axis length does not matter
        {180, kRight, kUp, kDown, 180},
        {270, kUp, kForward, kLeft, 90},  // the short way round is 90
        {45, kForward, kRight, {0.70710678f, 0.70710678f, 0}, 45},
        {1, kUp, kForward, {0.01745241f, 0, 0.99984770f}, 1},
        {0.1f, kUp, kForward, {0.00174533f, 0, 0.99999848f}, 0.1f},
        {0, kUp, kForward, kForward, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.degrees) + " about " + c.axis.ToString());
        Quaternion q = Quaternion::AngleAxis(c.degrees, c.axis);
        EXPECT_TRUE(Near(q * c.input, c.expected));
        // Both argument orders must agree. The 0.1 degree case is the hard one: the cosine of its
        // half angle is about 1 - 3.8e-7, some six float steps below 1, so a plain acos of a float
        // could miss the 1e-3 tolerance.
        EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), q), c.angle, 1e-3f);
        EXPECT_NEAR(Quaternion::Angle(q, Quaternion::identity()), c.angle, 1e-3f);
    }
    // A zero axis has no direction to turn about.
    EXPECT_TRUE(
        SameRotation(Quaternion::AngleAxis(90, Vector3::zero()), Quaternion::identity(), 0));
}

TEST(QuaternionAngleAxis, ToAngleAxisGivesBackAnEquivalentPair) {
    for (const Quaternion& q : RandomRotations(100, 3)) {
        float degrees;
        Vector3 axis;
        q.ToAngleAxis(degrees, axis);
        ASSERT_GE(degrees, 0.0f);
        // The small margin allows for rounding at a half turn. Larger turns are reported as the
        // shorter one about the opposite axis.
        ASSERT_LE(degrees, 180.0f + 1e-3f);
        ASSERT_NEAR(axis.magnitude(), 1.0f, 1e-4f);
        ASSERT_TRUE(SameRotation(Quaternion::AngleAxis(degrees, axis), q, 0.02));
    }
    float degrees;
    Vector3 axis;
    // The negative sign moves into the axis: -90 about up comes back as 90 about down.
    Quaternion::AngleAxis(-90, kUp).ToAngleAxis(degrees, axis);
    EXPECT_NEAR(degrees, 90.0f, 1e-3f);
    EXPECT_TRUE(Near(axis, kDown));
}

TEST(QuaternionAngle, MatchesTheRelativeRotationForAnyPair) {
    std::vector<Quaternion> qs = RandomRotations(60, 5);
    // Pairs each rotation with the next, 59 pairs from 60. Writing i + 1 < size() avoids the
    // wraparound that size() - 1 would have on an empty list.
    for (size_t i = 0; i + 1 < qs.size(); ++i) {
        ASSERT_NEAR(Quaternion::Angle(qs[i], qs[i + 1]), AngleBetween(qs[i], qs[i + 1]), 0.02)
            << qs[i].ToString() << " " << qs[i + 1].ToString();
    }
    // The sign of a quaternion does not change the rotation.
    Quaternion q = Quaternion::Euler(10, 20, 30);
    // The dot product of q and -q is -1, and without taking its absolute value the angle would
    // come out as 2 * acos(-1) = 360 degrees.
    EXPECT_NEAR(Quaternion::Angle(q, {-q.x, -q.y, -q.z, -q.w}), 0.0f, 1e-3f);
}

TEST(QuaternionInverse, UndoesTheRotation) {
    std::vector<Quaternion> qs = RandomRotations(20, 7);
    for (const Quaternion& q : qs) {
        Quaternion inv = Quaternion::Inverse(q);
        // Both orders are tested because quaternion multiplication depends on order, yet an
        // inverse must cancel from either side.
        EXPECT_TRUE(SameRotation(q * inv, Quaternion::identity(), 1e-3));
        EXPECT_TRUE(SameRotation(inv * q, Quaternion::identity(), 1e-3));
        Vector3 v{1.5f, -2, 0.25f};
        EXPECT_TRUE(Near(inv * (q * v), v, 1e-5f));
    }
    // A quaternion of length 2 still inverts to the rotation's inverse.
    Quaternion scaled{0, 1.2f, 0, 1.6f};
    // The conjugate must be divided by the squared length 4, giving {0, -0.3, 0, 0.4}. Then w is
    // 1.6 * 0.4 + 1.2 * 0.3 = 1 and y is 1.2 * 0.4 - 1.6 * 0.3 = 0; the bare conjugate would give
    // w = 4. Raw components are compared because SameRotation ignores length.
    Quaternion product = scaled * Quaternion::Inverse(scaled);
    EXPECT_NEAR(product.w, 1.0f, 1e-6f);
    EXPECT_NEAR(product.y, 0.0f, 1e-6f);
}

TEST(QuaternionFromToRotation, TurnsFromOntoToByTheSmallestAngle) {
    struct Case {
        Vector3 from, to;
    };
    // For exactly opposite vectors the cross product is zero and many axes are equally right, so
    // no axis is checked. The last pair is about 0.006 degrees short of opposite, where the cross
    // product is tiny but not zero.
    const Case cases[] = {
        {kForward, kRight},
        {kUp, {1, 1, 0}},
        {{0, 3, 0}, {0, 0, 0.5f}},
        {kForward, kForward},
        {kForward, kBack},
        {kRight, kLeft},
        {kUp, kDown},
        {{1, 2, 3}, {-1, -2, -3}},
        {{1, 2, 3}, {-3, 0.5f, 2}},
        {kRight, {-1, 1e-4f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from.ToString() + " -> " + c.to.ToString());
        Quaternion q = Quaternion::FromToRotation(c.from, c.to);
        ASSERT_TRUE(Finite(q));
        EXPECT_NEAR(Length(q), 1.0f, 1e-5f);
        EXPECT_TRUE(Near(q * c.from.normalized(), c.to.normalized(), 1e-4f));
        // Landing on the target is not enough, since a further twist about it would land there
        // too. An angle equal to the one between the vectors rules that twist out.
        EXPECT_NEAR(AngleBetween(q, Quaternion::identity()), Vector3::Angle(c.from, c.to), 0.02);
    }
    EXPECT_TRUE(
        SameRotation(Quaternion::FromToRotation(Vector3::zero(), kUp), Quaternion::identity(), 0));
}

TEST(QuaternionInterpolation, SlerpAndLerpTakeTheShorterArcAndClampT) {
    // 200 degrees apart one way round, 160 the other: the middle is at 180.
    Quaternion a = Quaternion::AngleAxis(-100, kUp), b = Quaternion::AngleAxis(100, kUp);
    // The dot product of a and b is cos(100), about -0.17, so b has to be negated to take the
    // shorter arc. With negB it is positive and nothing is flipped, so the loop covers both signs.
    Quaternion negB{-b.x, -b.y, -b.z, -b.w};
    using Fn = Quaternion (*)(const Quaternion&, const Quaternion&, float);
    struct Interp {
        const char* name;
        Fn fn;
    };
    const Interp interps[] = {{"Slerp", &Quaternion::Slerp}, {"Lerp", &Quaternion::Lerp}};
    for (const Interp& f : interps) {
        SCOPED_TRACE(f.name);
        for (const Quaternion& target : {b, negB}) {
            EXPECT_TRUE(SameRotation(f.fn(a, target, 0.5f), Quaternion::AngleAxis(180, kUp)));
            EXPECT_TRUE(SameRotation(f.fn(a, target, 0), a));
            EXPECT_TRUE(SameRotation(f.fn(a, target, 1), b));
            EXPECT_TRUE(SameRotation(f.fn(a, target, -0.5f), a));
            EXPECT_TRUE(SameRotation(f.fn(a, target, 1.5f), b));
            // The straight line between two unit quaternions runs inside the unit sphere, so Lerp
            // has to normalize its result to pass.
            EXPECT_NEAR(Length(f.fn(a, target, 0.3f)), 1.0f, 1e-5f);
        }
    }
    // Slerp moves at a constant angular rate along that arc.
    for (float t : {0.1f, 0.25f, 0.7f, 0.9f}) {
        // Only Slerp is measured here. Lerp follows the same arc, but at uneven speed between its
        // ends and the middle.
        Quaternion s = Quaternion::Slerp(a, b, t);
        EXPECT_NEAR(AngleBetween(a, s), 160.0 * t, 0.01) << t;
        EXPECT_NEAR(AngleBetween(s, b), 160.0 * (1 - t), 0.01) << t;
    }
    // Very close rotations (the linear shortcut inside Slerp) still interpolate.
    Quaternion c = Quaternion::Euler(10, 20, 30), d = c * Quaternion::AngleAxis(1, kRight);
    // d is c with a 1 degree turn added, so the two are exactly that far apart and the halfway
    // point lies 0.5 from c.
    EXPECT_NEAR(AngleBetween(c, Quaternion::Slerp(c, d, 0.5f)), 0.5, 0.01);
}

TEST(QuaternionInterpolation, SlerpUnclampedExtrapolates) {
    Quaternion a = Quaternion::identity(), b = Quaternion::AngleAxis(40, kUp);
    // At t = 2 the 40 degree turn doubles to 80, and at t = -1 it runs backwards to -40. Slerp
    // would clamp these to b and a.
    EXPECT_TRUE(SameRotation(Quaternion::SlerpUnclamped(a, b, 2), Quaternion::AngleAxis(80, kUp)));
    EXPECT_TRUE(
        SameRotation(Quaternion::SlerpUnclamped(a, b, -1), Quaternion::AngleAxis(-40, kUp)));
}

TEST(QuaternionRotateTowards, StepsByAtMostTheLimitAndLandsExactly) {
    struct Case {
        Quaternion from, to;
        float step;
    };
    const Case cases[] = {
        {Quaternion::identity(), Quaternion::Euler(30, 120, -40), 7},
        {Quaternion::Euler(0, 170, 0), Quaternion::Euler(0, -170, 0), 3},  // across 180
        {Quaternion::Euler(5, 5, 5), Quaternion::Euler(80, -60, 10), 45},
        {Quaternion::identity(), Quaternion::AngleAxis(0.1f, kUp), 0.01f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from.ToString() + " -> " + c.to.ToString());
        const double total = AngleBetween(c.from, c.to);
        Quaternion q = c.from;
        int steps = 0;
        // The loop ends early only when all four components match exactly, so the last step has to
        // return the target itself and not a value close to it. The cap of 1000 stops a run that
        // never lands.
        for (; steps < 1000 && !(q.x == c.to.x && q.y == c.to.y && q.z == c.to.z && q.w == c.to.w);
             ++steps) {
            Quaternion next = Quaternion::RotateTowards(q, c.to, c.step);
            // A step may not exceed the limit, and the next check says it may not move away from
            // the target. The small extra terms cover float rounding.
            ASSERT_LE(AngleBetween(q, next), c.step * 1.001 + 1e-4);
            ASSERT_LE(AngleBetween(next, c.to), AngleBetween(q, c.to) + 1e-4);
            q = next;
        }
        // From yaw 170 to -170 is 20 degrees across 180. At 3 degrees a step that takes six full
        // steps and one of 2, so ceil gives 7, and one more is allowed for rounding.
        EXPECT_LE(steps, static_cast<int>(std::ceil(total / c.step)) + 1);
        // Once there it stays there.
        Quaternion after = Quaternion::RotateTowards(q, c.to, c.step);
        EXPECT_EQ(after.y, c.to.y);
        EXPECT_EQ(after.w, c.to.w);
    }
}

TEST(QuaternionRotateTowards, NegativeStepTurnsAway) {
    Quaternion from = Quaternion::AngleAxis(20, kUp), to = Quaternion::AngleAxis(60, kUp);
    // Going from 20 towards 60 by -10 gives 10, so the distance to the target grows from 40 to 50
    // degrees.
    EXPECT_TRUE(
        SameRotation(Quaternion::RotateTowards(from, to, -10), Quaternion::AngleAxis(10, kUp)));
}

TEST(QuaternionMultiply, ComposesRightToLeftAndKeepsLengths) {
    std::vector<Quaternion> qs = RandomRotations(40, 9);
    Engine::Rng rng(10);
    for (size_t i = 0; i + 1 < qs.size(); ++i) {
        const Quaternion &a = qs[i], &b = qs[i + 1];
        // Vectors of length up to 10 scale up the float error, hence the wider tolerance in the
        // two checks below.
        Vector3 v = rng.insideUnitSphere() * 10.0f;
        ASSERT_TRUE(Near((a * b) * v, a * (b * v), 1e-4f));
        ASSERT_NEAR((a * v).magnitude(), v.magnitude(), 1e-4f);
    }
    // b applied first: yaw right, then pitch down.
    Quaternion yaw = Quaternion::AngleAxis(90, kUp), pitch = Quaternion::AngleAxis(90, kRight);
    // The yaw takes forward to right, and a pitch about the right axis leaves it there. In the
    // other order the pitch takes forward to down, which a yaw about the vertical does not move.
    EXPECT_TRUE(Near((pitch * yaw) * kForward, kRight));
    EXPECT_TRUE(Near((yaw * pitch) * kForward, kDown));
    // q and -q are the same rotation and compare equal.
    Quaternion q = Quaternion::Euler(10, 20, 30);
    EXPECT_EQ(q, Quaternion(-q.x, -q.y, -q.z, -q.w));
    // Equality must still tell apart rotations that differ by a single degree of roll.
    EXPECT_NE(q, Quaternion::Euler(10, 20, 31));
}

}  // namespace
