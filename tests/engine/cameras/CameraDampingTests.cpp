// The rig's damping settles the same way at any frame rate: the damper itself against the
// continuous solution, and a whole rig (follow and aim) run at 30, 60 and 120 frames per
// second.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "engine/cameras/CameraDamper.h"
#include "tests/engine/cameras/RigFixture.h"

using namespace Engine;

namespace {

// ln(100): a damping time covers 99% of a jump.
constexpr double kRate = 4.605170185988091;

// Moves its object along a path given as a function of game time.
class Scripted : public Behaviour {
public:
    std::function<Vector3(float)> at;
    void Update() override { transform()->SetPosition(at(Time::time())); }
};

}  // namespace

TEST(CameraDamperTest, MatchesTheContinuousFollowerAtEveryFrameRate) {
    // Target: still at 0 until t0, then moving at v; the follower starts at x0.
    struct Case {
        const char* name;
        double x0, v, t0;
    };
    const Case cases[] = {
        {"jump", 10.0, 0.0, 0.0},
        {"steady motion", 0.0, 3.0, 0.0},
        {"motion starting later", 2.0, -4.0, 0.5},
    };
    const float damp = 0.4f;
    const double k = kRate / damp;
    for (const Case& c : cases) {
        // Exact solution of dx/dt = k (T - x).
        auto exact = [&](double t) {
            if (t <= c.t0) return c.x0 * std::exp(-k * t);
            const double xs = c.x0 * std::exp(-k * c.t0), s = t - c.t0;
            return c.v * s - c.v / k * (1 - std::exp(-k * s)) + xs * std::exp(-k * s);
        };
        auto target = [&](double t) { return t <= c.t0 ? 0.0 : c.v * (t - c.t0); };
        for (int fps : {30, 60, 120}) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(fps) + " fps");
            const double dt = 1.0 / fps;
            float x = static_cast<float>(c.x0);
            for (int n = 1; n <= 2 * fps; ++n) {
                x = CameraDamper::Follow(x, static_cast<float>(target((n - 1) * dt)),
                                         static_cast<float>(target(n * dt)), damp,
                                         static_cast<float>(dt));
                if (n % (fps / 10) == 0) {
                    ASSERT_NEAR(x, exact(n * dt), 2e-4) << "t=" << n * dt;
                }
            }
        }
    }
}

TEST(CameraDamperTest, NoDampingFollowsRigidlyAndNoTimeHoldsStill) {
    EXPECT_FLOAT_EQ(CameraDamper::Follow(1.0f, 2.0f, 5.0f, 0.0f, 1.0f / 60), 5.0f);
    EXPECT_FLOAT_EQ(CameraDamper::Follow(1.0f, 2.0f, 5.0f, 0.5f, 0.0f), 1.0f);
    // A paused game (time scale 0) must not divide by its zero frame time.
    EXPECT_TRUE(std::isfinite(CameraDamper::Follow(1.0f, 2.0f, 5.0f, 0.5f, 0.0f)));
}

TEST(CameraDampingTest, RigSettlesAlikeAt30_60And120FramesPerSecond) {
    // The thrower stands for 0.2 s, travels for 1 s, and stops; the look-at point slides
    // sideways meanwhile. Samples at the same game times must agree between frame rates.
    const std::vector<double> sampleTimes = {0.2, 0.5, 0.8, 1.2, 1.6, 3.0};
    struct Sample {
        Vector3 position, forward;
    };
    auto run = [&](int fps) {
        rig::Rig r(fps);
        r.vcam->followOffset = {0, 0.7f, 0};
        r.vcam->followDamping = {0.3f, 0.5f, 0.8f};
        r.vcam->aimDamping = 0.6f;
        Transform* body = r.MakeTarget("Thrower", {0, 0.932f, 0});
        auto* mover = body->gameObject()->AddComponent<Scripted>();
        mover->at = [](float t) {
            const float s = Mathf::Clamp(t - 0.2f, 0.0f, 1.0f);
            return Vector3(2.0f * s, 0.932f, 6.0f * s);
        };
        Transform* aim = r.MakeTarget("Aim", {0, 1, 15});
        aim->gameObject()->AddComponent<Scripted>()->at = [](float t) {
            return Vector3(Mathf::Clamp(t - 0.2f, 0.0f, 1.0f) * -5.0f, 1.0f, 15.0f);
        };
        r.vcam->follow = body;
        r.vcam->lookAt = aim;
        std::vector<Sample> out;
        double done = 0;
        for (double t : sampleTimes) {
            r.Run(t - done);
            done = t;
            out.push_back({r.cam()->position(), r.cam()->forward()});
        }
        return out;
    };
    const auto at60 = run(60);
    // Mid-travel the damped camera trails well behind the body: the damping is really there.
    EXPECT_LT(at60[2].position.z, 6.0f * 0.6f - 0.5f);
    rig::ExpectNear(at60.back().position, {2, 0.932f + 0.7f, 6}, 1e-3f);
    for (int fps : {30, 120}) {
        const auto other = run(fps);
        for (size_t i = 0; i < sampleTimes.size(); ++i) {
            SCOPED_TRACE(std::to_string(fps) + " fps at t=" + std::to_string(sampleTimes[i]));
            rig::ExpectNear(other[i].position, at60[i].position, 5e-4f);
            rig::ExpectNear(other[i].forward, at60[i].forward, 5e-4f);
        }
    }
}
