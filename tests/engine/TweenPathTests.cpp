// Path tweens (linear, Catmull-Rom, cubic Bezier; timed or at a constant speed; oriented
// along the path) and position shakes (bounded by their strength, back at the start, seeded).
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/tween/TweenPath.h"
#include "engine/tween/Tweens.h"

namespace {

using namespace Engine;

::testing::AssertionResult Near(const Vector3& actual, const Vector3& expected,
                                float tolerance = 1e-4f) {
    if ((actual - expected).magnitude() <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << actual.ToString() << " is not within " << tolerance << " of " << expected.ToString();
}

class TweenPathTest : public ::testing::Test {
protected:
    Transform* Make(const Vector3& at = Vector3::zero()) {
        Transform* t = GameObject::Create("walker")->transform();
        t->SetPosition(at);
        return t;
    }
    // Positions after each of `frames` frames of `dt` seconds.
    std::vector<Vector3> Record(Transform* t, int frames, double dt) {
        std::vector<Vector3> out;
        for (int i = 0; i < frames; ++i) {
            world.Frame(dt);
            out.push_back(t->position());
        }
        return out;
    }
    static float ClosestApproach(const std::vector<Vector3>& track, const Vector3& p) {
        float best = 1e30f;
        for (const Vector3& q : track) best = std::min(best, Vector3::Distance(p, q));
        return best;
    }

    World world;
};

TEST_F(TweenPathTest, SpeedBasedPathTakesLengthOverSpeedAtAConstantPace) {
    Transform* t = Make({0, 0, 0});
    // Two straight legs of 5 and 12 units.
    std::vector<Vector3> points = {{3, 4, 0}, {3, 4, 12}};
    Tween tw =
        Tweens::Path(t, points, 8.5f, PathType::Linear).SetSpeedBased().SetEase(Ease::Linear);
    EXPECT_NEAR(tw.Duration(), 2.0f, 1e-5f);
    world.StepFrames(60);
    EXPECT_NEAR(tw.PathLength(), 17.0f, 1e-4f);
    EXPECT_TRUE(Near(t->position(), {3, 4, 3.5f}));  // 8.5 units along: 3.5 into the second leg
    world.StepFrames(59);
    EXPECT_TRUE(tw.IsActive());
    world.StepFrames(1);
    EXPECT_FALSE(tw.IsActive());
    EXPECT_TRUE(Near(t->position(), {3, 4, 12}, 0.0f));
}

TEST_F(TweenPathTest, CatmullRomPassesThroughEveryPointAtAnEvenSpeed) {
    const std::vector<Vector3> points = {{4, 0, 2}, {6, 3, 6}, {2, 5, 9}, {-3, 1, 10}};
    const float speed = 6.0f;
    const double dt = 0.002;
    // Arc-length lookup keeps the pace even though the spline's own parameter speeds up and
    // slows down along the curve; finer length sampling keeps it more even.
    struct Case {
        int resolution;
        float paceTolerance;  // largest relative error of one frame's distance
    } cases[] = {{10, 0.08f}, {50, 0.02f}};
    for (const Case& c : cases) {
        World w;
        Transform* t = Make({0, 0, 0});
        Tween tw = Tweens::Path(t, points, speed, PathType::CatmullRom)
                       .SetSpeedBased()
                       .SetPathResolution(c.resolution)
                       .SetEase(Ease::Linear);
        float duration = tw.Duration();
        ASSERT_GT(duration, 0.0f);
        std::vector<Vector3> track;
        for (int i = 0; i < static_cast<int>(duration / dt) + 2; ++i) {
            w.Frame(dt);
            track.push_back(t->position());
        }
        EXPECT_FALSE(tw.IsActive());
        for (const Vector3& p : points)
            EXPECT_LT(ClosestApproach(track, p), 0.015f) << p.ToString();
        EXPECT_TRUE(Near(track.back(), points.back(), 0.0f));
        // The curve is longer than the straight legs through the same points.
        float chords = Vector3::Distance({0, 0, 0}, points[0]);
        for (size_t i = 1; i < points.size(); ++i)
            chords += Vector3::Distance(points[i - 1], points[i]);
        EXPECT_GT(duration * speed, chords);
        float worst = 0.0f;
        // Whole frames only: the last one reaches the end part way through.
        const size_t whole = static_cast<size_t>(duration / dt) - 1;
        for (size_t i = 1; i < whole; ++i) {
            float step = Vector3::Distance(track[i - 1], track[i]);
            worst = std::max(worst, std::fabs(step - float(speed * dt)) / float(speed * dt));
        }
        EXPECT_LT(worst, c.paceTolerance) << "resolution " << c.resolution;
    }
}

TEST_F(TweenPathTest, TimedPathsOfEachTypeStartHereAndEndOnTheLastPoint) {
    struct Case {
        PathType type;
        std::vector<Vector3> points;
        Vector3 middle;  // where the path is halfway along its length
    } cases[] = {
        {PathType::Linear, {{10, 0, 0}, {10, 10, 0}}, {10, 0, 0}},
        // Bezier: control, control, end; symmetric, so halfway is the curve's midpoint.
        {PathType::CubicBezier, {{0, 10, 0}, {10, 10, 0}, {10, 0, 0}}, {5, 7.5f, 0}},
        // A symmetric Catmull-Rom arch peaks halfway at its middle point.
        {PathType::CatmullRom, {{5, 5, 0}, {10, 0, 0}}, {5, 5, 0}},
    };
    for (const Case& c : cases) {
        World w;
        Transform* t = Make({0, 0, 0});
        Tween tw = Tweens::Path(t, c.points, 2.0f, c.type).SetEase(Ease::Linear);
        w.StepFrames(60);
        EXPECT_TRUE(Near(t->position(), c.middle, 0.02f)) << int(c.type);
        w.StepFrames(60);
        EXPECT_FALSE(tw.IsActive()) << int(c.type);
        EXPECT_TRUE(Near(t->position(), c.points.back(), 0.0f)) << int(c.type);
    }
}

TEST_F(TweenPathTest, RelativeLocalAndOrientedPaths) {
    Transform* parent = Make({0, 0, 10});
    Transform* local = GameObject::Create("child", parent)->transform();
    local->SetLocalPosition({1, 0, 0});
    Transform* relative = Make({5, 5, 5});
    std::vector<Vector3> legs = {{0, 0, 4}, {4, 0, 4}};
    Tweens::LocalPath(local, legs, 1.0f, PathType::Linear).SetEase(Ease::Linear);
    Tweens::Path(relative, legs, 1.0f, PathType::Linear)
        .SetRelative()
        .SetEase(Ease::Linear)
        .SetOrientToPath();
    world.StepFrames(15);
    // Heading along +Z on the first leg, then along +X.
    EXPECT_TRUE(Near(relative->forward(), Vector3::forward(), 1e-3f));
    world.StepFrames(30);
    EXPECT_TRUE(Near(relative->forward(), Vector3::right(), 1e-3f));
    world.StepFrames(15);
    EXPECT_TRUE(Near(local->localPosition(), {4, 0, 4}));
    EXPECT_TRUE(Near(local->position(), {4, 0, 14}));
    EXPECT_TRUE(Near(relative->position(), {9, 5, 9}));
}

TEST_F(TweenPathTest, PathGeometryMeasuresAndSkipsRepeatedPoints) {
    TweenPath path;
    const Vector3 pts[] = {{0, 0, 0}, {0, 3, 0}, {0, 3, 0}, {4, 3, 0}};
    path.Build(PathType::Linear, {0, 0, 0}, pts);
    EXPECT_EQ(path.segmentCount(), 2);  // the start and the repeated point are dropped
    EXPECT_FLOAT_EQ(path.length(), 7.0f);
    EXPECT_TRUE(Near(path.PointAtDistance(5.0f), {2, 3, 0}));
    EXPECT_TRUE(Near(path.Evaluate(3.0f / 7.0f), {0, 3, 0}));

    // A quarter circle as a Bezier: measured length approaches pi / 2 as resolution grows.
    const float k = 0.5522847f;
    const Vector3 arc[] = {{1, k, 0}, {k, 1, 0}, {0, 1, 0}};
    float coarse, fine;
    path.Build(PathType::CubicBezier, {1, 0, 0}, arc, Vector3::zero(), 2);
    coarse = path.length();
    path.Build(PathType::CubicBezier, {1, 0, 0}, arc, Vector3::zero(), 50);
    fine = path.length();
    EXPECT_NEAR(fine, 1.5707963f, 1e-3f);
    EXPECT_LT(coarse, fine);  // chords cut corners
}

TEST_F(TweenPathTest, IncompleteBezierSegmentIsReported) {
    LogCapture logs;
    Transform* t = Make();
    Tweens::Path(t, {{0, 1, 0}, {1, 1, 0}, {1, 0, 0}, {2, 2, 2}}, 1.0f, PathType::CubicBezier);
    EXPECT_TRUE(logs.Contains(LogType::Warning, "threes"));
    world.StepFrames(61);
    EXPECT_TRUE(Near(t->position(), {1, 0, 0}, 0.0f));
}

TEST_F(TweenPathTest, ShakeStaysWithinItsStrengthAndEndsBackAtTheStart) {
    struct Case {
        bool perAxis;
        Vector3 strength;
        float randomness;
        bool fadeOut;
    } cases[] = {
        {false, {2, 2, 2}, 90, true},
        {false, {0.5f, 0.5f, 0.5f}, 180, false},
        {true, {1, 0, 0.25f}, 90, true},
        {true, {0, 3, 0}, 30, false},
    };
    for (const Case& c : cases) {
        World w;
        const Vector3 home{1, 2, 3};
        Transform* t = Make(home);
        Tween tw = c.perAxis
                       ? Tweens::ShakePosition(t, 1.0f, c.strength, 10, c.randomness, c.fadeOut)
                       : Tweens::ShakePosition(t, 1.0f, c.strength.x, 10, c.randomness, c.fadeOut);
        float largest = 0.0f;
        for (int i = 0; i < 59; ++i) {
            w.StepFrames(1);
            Vector3 d = t->position() - home;
            largest = std::max(largest, d.magnitude());
            if (c.perAxis) {
                for (int a = 0; a < 3; ++a) ASSERT_LE(std::fabs(d[a]), c.strength[a] + 1e-4f);
            } else {
                ASSERT_LE(d.magnitude(), c.strength.x + 1e-4f);
            }
        }
        // It really shakes: somewhere it comes near its full strength.
        EXPECT_GT(largest, 0.6f * c.strength.magnitude() / (c.perAxis ? 1.0f : std::sqrt(3.0f)));
        w.StepFrames(1);
        EXPECT_FALSE(tw.IsActive());
        EXPECT_EQ(t->position(), home);
        EXPECT_EQ(t->position().x, home.x);
    }
}

TEST_F(TweenPathTest, ShakeIsReproducibleFromItsSeedAndFollowsVibrato) {
    auto run = [](std::uint32_t seed, float randomness) {
        World w;
        Transform* t = GameObject::Create("s")->transform();
        Tweens::ShakePosition(t, 1.0f, 1.0f, 8.0f, randomness).SetSeed(seed).SetEase(Ease::Linear);
        std::vector<Vector3> track;
        for (int i = 0; i < 60; ++i) {
            w.StepFrames(1);
            track.push_back(t->position());
        }
        return track;
    };
    EXPECT_EQ(run(7, 90), run(7, 90));
    EXPECT_NE(run(7, 90), run(8, 90));

    // With no randomness every shake heads straight back: the shake stays on one line and
    // swings through the start once per shake (8 shakes in a second).
    std::vector<Vector3> line = run(3, 0);
    Vector3 axis = line[3].normalized();
    int crossings = 0;
    for (size_t i = 0; i < line.size(); ++i) {
        EXPECT_LT(Vector3::Cross(axis, line[i]).magnitude(), 1e-3f) << i;
        if (i > 0 && Vector3::Dot(line[i - 1], axis) * Vector3::Dot(line[i], axis) < 0) ++crossings;
    }
    EXPECT_EQ(crossings, 6);  // 7 offsets alternate sides, then the last leg returns home
}

}  // namespace
