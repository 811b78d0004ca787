// The frame loop under any clock: time stays finite, fixed steps stay bounded, and time scale
// 0 freezes what runs on game time while unscaled and real-time work goes on.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/Engine.h"

using namespace Engine;

namespace {

// Counts both kinds of update. The delta has to be sampled inside FixedUpdate, because a test gets
// control back only between frames and cannot see the value that holds during a fixed step.
struct FixedCounter : Behaviour {
    int fixed = 0, updates = 0;
    float lastFixedDelta = 0;
    void FixedUpdate() override {
        ++fixed;
        lastFixedDelta = Time::deltaTime();
    }
    void Update() override { ++updates; }
};

}  // namespace

TEST(FrameLoop, StaysSoundForAnyFrameTime) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const std::vector<double> deltas = {0.0, 1e-6, 0.25, 5.0, -1.0, nan, inf, -inf, 1e9};
    for (double d : deltas) {
        // A new World for each delta keeps one extreme value from affecting the next case.
        World world;
        auto* c = GameObject::Create("c")->AddComponent<FixedCounter>();
        world.Step();  // start
        // Steps already taken by the starting frame are left out, so the bound below applies to
        // Frame(d) alone.
        int before = c->fixed;
        world.Frame(d);
        SCOPED_TRACE("delta " + std::to_string(d));
        EXPECT_TRUE(std::isfinite(Time::time()));
        EXPECT_TRUE(std::isfinite(Time::unscaledTime()));
        EXPECT_TRUE(std::isfinite(Time::deltaTime()));
        // Together with the upper bound this means a negative delta is raised to zero and a huge
        // one cut down. NaN would fail both comparisons.
        EXPECT_GE(Time::deltaTime(), 0.0f);
        EXPECT_LE(Time::deltaTime(), Time::maximumDeltaTime());
        EXPECT_LE(c->fixed - before, TimeState::kMaxFixedStepsPerFrame);
        // The loop keeps running normally afterwards.
        world.StepFrames(3);
        EXPECT_TRUE(std::isfinite(Time::time()));
    }
}

TEST(FrameLoop, ClockThatJumpsBackOrReportsNaNNeverMovesRealTimeBack) {
    auto clock = std::make_unique<ManualClock>(100.0);
    // The World takes ownership of the clock. This raw pointer lets the test go on setting it and
    // is valid only while world lives.
    ManualClock* c = clock.get();
    World world(std::move(clock));
    c->Set(101.0);
    world.Frame(1.0);
    float t1 = Time::realtimeSinceStartup();
    // 101 - 100: real time counts from the clock's reading at the start, not from its absolute
    // value.
    EXPECT_FLOAT_EQ(t1, 1.0f);
    c->Set(50.0);
    // The clock falls from 101 to 50 and the frame is given that same difference. Real time must
    // hold at 1 and game time must not run backwards.
    world.Frame(-51.0);
    EXPECT_FLOAT_EQ(Time::realtimeSinceStartup(), t1);
    EXPECT_EQ(Time::deltaTime(), 0.0f);
    c->Set(std::numeric_limits<double>::quiet_NaN());
    world.Frame(std::numeric_limits<double>::quiet_NaN());
    EXPECT_FLOAT_EQ(Time::realtimeSinceStartup(), t1);
}

TEST(FrameLoop, FixedStepsFollowTheScaledAccumulator) {
    World world;
    auto* c = GameObject::Create("c")->AddComponent<FixedCounter>();
    world.Step();
    int base = c->fixed;
    world.StepSeconds(1.0);  // 60 frames of 1/60 s = 50 steps of 0.02 s
    EXPECT_EQ(c->fixed - base, 50);
    EXPECT_FLOAT_EQ(c->lastFixedDelta, 0.02f)
        << "deltaTime reads the fixed step inside FixedUpdate";

    // Slow motion: time scale 0.2 with the step shortened alike keeps ~50 steps per second.
    Time::SetTimeScale(0.2f);
    // One second now holds 0.2 s of game time, and 0.2 / 0.004 is again 50 steps.
    Time::SetFixedDeltaTime(0.02f * 0.2f);
    world.StepSeconds(1.0);  // uses up the backlog left at the old step length
    base = c->fixed;
    world.StepSeconds(1.0);
    // The accumulator is a rounded sum, so one step may fall on either side of the window's edge.
    EXPECT_NEAR(c->fixed - base, 50, 1);

    Time::SetTimeScale(0.0f);
    base = c->fixed;
    world.StepSeconds(1.0);
    EXPECT_EQ(c->fixed - base, 0);
    EXPECT_GT(c->updates, 0);
}

TEST(FrameLoop, TimeScaleZeroFreezesScaledWaitsOnly) {
    World world;
    struct Waiter : Behaviour {
        bool scaledDone = false, realDone = false;
        Coroutine Scaled() {
            co_await WaitForSeconds(0.5f);
            scaledDone = true;
        }
        Coroutine Real() {
            co_await WaitForSecondsRealtime(0.5f);
            realDone = true;
        }
        void Start() override {
            StartCoroutine(Scaled());
            StartCoroutine(Real());
        }
    };
    auto* w = GameObject::Create("w")->AddComponent<Waiter>();
    // Start has not run yet, so both waits begin with game time already frozen.
    Time::SetTimeScale(0.0f);
    world.StepSeconds(2.0);
    EXPECT_FALSE(w->scaledDone);
    EXPECT_TRUE(w->realDone);
    EXPECT_FLOAT_EQ(Time::time(), 0.0f);
    EXPECT_NEAR(Time::unscaledTime(), 2.0f, 1e-3f);
    Time::SetTimeScale(1.0f);
    // None of the 0.5 s wait was used up while frozen, so it needs the full time from here; 0.6 s
    // covers it with some frames to spare.
    world.StepSeconds(0.6);
    EXPECT_TRUE(w->scaledDone);
}

TEST(FrameLoop, SameInputsGiveTheSameState) {
    // Each call builds its own World and reduces the end state to plain floats, which outlive that
    // World.
    auto run = [] {
        World world;
        struct Mover : Behaviour {
            void Update() override {
                transform()->Translate(Vector3(1, 0, 0) * Time::deltaTime());
                transform()->Rotate({0, 30 * Time::deltaTime(), 0});
            }
        };
        auto* go = GameObject::Create("m");
        go->AddComponent<Mover>();
        world.StepFrames(120);
        Vector3 p = go->transform()->position();
        return std::vector<float>{p.x, p.y, p.z, go->transform()->eulerAngles().y};
    };
    // The vectors compare with exact float equality: the rounding built up over 120 frames must
    // match too, not merely come close.
    EXPECT_EQ(run(), run());
}
