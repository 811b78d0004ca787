// Tweens on the manual clock of a test world: timing per update type, delays, relative ends,
// callbacks, kill and complete (one tween, by target, destroyed targets), loops, rotation
// modes, value tweens of every type, and callbacks that change the tween list mid-update.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/AnimationCurve.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/tween/Tweens.h"

namespace {

using namespace Engine;

constexpr int kFps = 60;  // the manual clock's default frame rate

::testing::AssertionResult Near(const Vector3& actual, const Vector3& expected,
                                float tolerance = 1e-4f) {
    // The comparison includes the limit itself, so a tolerance of 0 can be passed to demand an
    // exact match.
    if ((actual - expected).magnitude() <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << actual.ToString() << " is not near " << expected.ToString();
}

::testing::AssertionResult SameRotation(const Quaternion& actual, const Quaternion& expected,
                                        float toleranceDegrees = 0.05f) {
    // Compared by the angle between the two rotations and not component by component, so the
    // tolerance reads in degrees.
    float angle = Quaternion::Angle(actual, expected);
    if (angle <= toleranceDegrees) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << actual.ToString() << " is " << angle << " degrees from " << expected.ToString();
}

// A new fixture, and with it a new world, is built for each test. Tweens and objects are created
// without naming a world, so one has to exist first.
class TweenTest : public ::testing::Test {
protected:
    Transform* Make(const Vector3& at = Vector3::zero(), const char* name = "tweened") {
        Transform* t = GameObject::Create(name)->transform();
        t->SetPosition(at);
        return t;
    }
    // Rounds to the nearest frame, so a product just below a whole number does not lose one.
    void Seconds(double s) { world.StepFrames(static_cast<int>(s * kFps + 0.5)); }

    World world;
};

TEST_F(TweenTest, MoveFollowsItsEaseAndEndsExactlyOnTime) {
    Transform* t = Make({0, 0, 0});
    Tween tw = Tweens::Move(t, {10, -4, 2}, 1.0f);  // default ease OutQuad
    Seconds(0.5);
    // OutQuad at half time is 1 - 0.5 * 0.5 = 0.75 of the way, on each axis.
    EXPECT_TRUE(Near(t->position(), Vector3(7.5f, -3.0f, 1.5f)));
    // Frame 59 of 60: the ease is at 1 - (1/60)^2, about 0.9997, so x is close to 10 but must
    // still be below it.
    world.StepFrames(29);
    EXPECT_TRUE(tw.IsActive());
    EXPECT_LT(t->position().x, 10.0f);
    world.StepFrames(1);
    // Compared exactly: the last frame has to land on the end value itself, without rounding left
    // over from the interpolation.
    EXPECT_EQ(t->position().x, 10.0f);
    EXPECT_EQ(t->position().y, -4.0f);
    EXPECT_EQ(t->position().z, 2.0f);
    EXPECT_FALSE(tw.IsActive());
}

TEST_F(TweenTest, EachUpdateTypeRunsOnItsOwnClock) {
    struct Case {
        UpdateType type;
        float worldScale, tweenScale;
        // For Scaled this is 60 / (worldScale * tweenScale); the other two clocks ignore
        // worldScale but still obey the tween's own scale, so Unscaled at 0.25 and 0.5 takes 60 /
        // 0.5 = 120. The counts are even, so halving them below is exact.
        int framesToFinish;
    } cases[] = {
        {UpdateType::Scaled, 1.0f, 1.0f, 60},     {UpdateType::Scaled, 0.5f, 1.0f, 120},
        {UpdateType::Scaled, 2.0f, 1.0f, 30},     {UpdateType::Scaled, 1.0f, 2.0f, 30},
        {UpdateType::Unscaled, 0.0f, 1.0f, 60},   {UpdateType::Realtime, 0.0f, 1.0f, 60},
        {UpdateType::Unscaled, 0.25f, 0.5f, 120}, {UpdateType::Realtime, 3.0f, 1.0f, 60},
    };
    for (const Case& c : cases) {
        World w;
        Time::SetTimeScale(c.worldScale);
        Transform* t = Make();
        Tween tw = Tweens::Move(t, {1, 0, 0}, 1.0f)
                       .SetEase(Ease::Linear)
                       .SetUpdate(c.type)
                       .SetTimeScale(c.tweenScale);
        w.StepFrames(c.framesToFinish / 2);
        EXPECT_NEAR(t->position().x, 0.5f, 1e-4f) << int(c.type) << " x" << c.worldScale;
        // Stops one frame short of the end, so a tween that finishes early is caught as well as
        // one that finishes late.
        w.StepFrames(c.framesToFinish / 2 - 1);
        EXPECT_TRUE(tw.IsActive()) << int(c.type) << " x" << c.worldScale;
        w.StepFrames(1);
        EXPECT_FALSE(tw.IsActive()) << int(c.type) << " x" << c.worldScale;
        EXPECT_EQ(t->position().x, 1.0f);
    }
}

TEST_F(TweenTest, ScaledTweenFreezesWhileTimeScaleIsZero) {
    Time::SetTimeScale(0.0f);
    Transform* t = Make();
    Tween tw = Tweens::Move(t, {1, 0, 0}, 1.0f);
    Seconds(5.0);
    // Frozen is not paused: the tween still counts as playing, it just receives no time.
    EXPECT_TRUE(tw.IsPlaying());
    EXPECT_EQ(tw.Elapsed(), 0.0f);
    EXPECT_EQ(t->position().x, 0.0f);
    Time::SetTimeScale(1.0f);
    // None of the frozen five seconds were saved up or lost: the tween needs exactly its full
    // second from here.
    Seconds(1.0);
    EXPECT_FALSE(tw.IsActive());
    EXPECT_EQ(t->position().x, 1.0f);
}

TEST_F(TweenTest, DelayComesFirstAndTheStartIsReadWhenItEnds) {
    Transform* t = Make();
    int starts = 0;
    Tween tw = Tweens::Move(t, {10, 0, 0}, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f).OnStart([&] {
        ++starts;
    });
    Seconds(0.25);
    EXPECT_EQ(starts, 0);
    EXPECT_EQ(t->position().x, 0.0f);
    t->SetPosition({4, 0, 0});  // moved by game code during the delay
    // The delay runs out on frame 30 exactly. OnStart fires in that frame and the start position
    // is read there, with no time left over for the movement, so Elapsed is still 0.
    Seconds(0.25);
    EXPECT_EQ(starts, 1);
    EXPECT_NEAR(tw.Elapsed(), 0.0f, 1e-6f);
    Seconds(0.5);
    EXPECT_NEAR(t->position().x, 7.0f, 1e-4f);  // half way from 4, not from 0
    // 60 frames have passed and the total is 30 of delay plus 60 of movement, so the tween must
    // live through frame 89 and end on frame 90.
    world.StepFrames(29);
    EXPECT_TRUE(tw.IsActive());
    world.StepFrames(1);
    EXPECT_FALSE(tw.IsActive());
    EXPECT_EQ(t->position().x, 10.0f);
    EXPECT_EQ(starts, 1);
}

TEST_F(TweenTest, RelativeEndsAreOffsetsFromWhereEachTweenStarts) {
    Transform* parent = Make({100, 0, 0}, "parent");
    Transform* mover = Make({3, 0, 0});
    Transform* local = GameObject::Create("child", parent)->transform();
    Transform* scaler = Make();
    Transform* turner = Make();
    scaler->SetLocalScale({2, 2, 2});
    float value = 10.0f;

    // The delay leaves a gap between creating the tweens and reading their starts. An end fixed at
    // creation would ignore the changes made below.
    Tweens::Move(mover, {1, 2, 0}, 1.0f).SetRelative().SetDelay(0.5f);
    Tweens::LocalMove(local, {0, 0, 5}, 1.0f).SetRelative().SetDelay(0.5f);
    Tweens::Scale(scaler, {1, -1, 0}, 1.0f).SetRelative().SetDelay(0.5f);
    Tweens::Rotate(turner, Vector3(0, 90, 0), 1.0f).SetRelative().SetDelay(0.5f);
    Tweens::To([&] { return value; }, [&](float v) { value = v; }, 5.0f, 1.0f)
        .SetRelative()
        .SetDelay(0.5f);

    Seconds(0.25);
    // Changes during the delay move the start, and with it the end.
    mover->SetPosition({3, 10, 0});
    local->SetLocalPosition({1, 0, 0});
    turner->SetRotation(Quaternion::Euler(0, 45, 0));
    value = 20.0f;
    // Reaches 1.75 s, past the 0.5 s delay and the 1 s of movement.
    Seconds(1.5);
    // {3, 10, 0} + {1, 2, 0}. Had the start been read at creation, y would end at 2.
    EXPECT_TRUE(Near(mover->position(), {4, 12, 0}));
    EXPECT_TRUE(Near(local->localPosition(), {1, 0, 5}));
    // The offset was applied in the parent's space; the parent's 100 on x comes on top of the
    // local 1.
    EXPECT_TRUE(Near(local->position(), {101, 0, 5}));
    // The offset is added to the scale, not multiplied: 2 + 1, 2 - 1 and 2 + 0.
    EXPECT_TRUE(Near(scaler->localScale(), {3, 1, 2}));
    EXPECT_TRUE(SameRotation(turner->rotation(), Quaternion::Euler(0, 135, 0)));
    // 20 + 5: the getter was called after the delay, so it saw the changed value and not 10.
    EXPECT_EQ(value, 25.0f);
}

TEST_F(TweenTest, CallbacksFireInOrderAndCompleteOnlyOnce) {
    Transform* t = Make();
    std::vector<std::string> log;
    int updates = 0;
    Tweens::Move(t, {1, 0, 0}, 0.5f)
        .SetLoops(3)
        .OnStart([&] { log.push_back("start"); })
        .OnUpdate([&] { ++updates; })
        .OnStepComplete([&] { log.push_back("loop"); })
        .OnComplete([&] { log.push_back("complete"); })
        .OnKill([&] { log.push_back("kill"); });
    Seconds(1.5);
    // Runs on past the end, so a callback that fired again after completion would show up in the
    // log or in the counter.
    Seconds(1.0);
    // OnStart fires once, not once per loop. The last loop reports its own end before the whole
    // tween completes, and the automatic kill comes last.
    EXPECT_EQ(log, (std::vector<std::string>{"start", "loop", "loop", "loop", "complete", "kill"}));
    // Three loops of 0.5 s are 90 frames with one update each; the finishing frame counts too.
    EXPECT_EQ(updates, 90);
}

TEST_F(TweenTest, ZeroDurationCompletesOnTheFirstUpdateEvenWithTimeFrozen) {
    Time::SetTimeScale(0.0f);
    Transform* t = Make();
    int completes = 0;
    // With the time scale at 0 a scaled tween receives no time at all, so completion here cannot
    // depend on time having passed.
    Tween move = Tweens::Move(t, {5, 0, 0}, 0.0f).OnComplete([&] { ++completes; });
    Tween call = Tweens::DelayedCall(0.0f, [&] { ++completes; });
    EXPECT_EQ(t->position().x, 0.0f);  // nothing happens before the first update
    world.StepFrames(1);
    EXPECT_EQ(t->position().x, 5.0f);
    EXPECT_EQ(completes, 2);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(call.IsActive());
    // More frames, to show that finished tweens do not complete a second time.
    world.StepFrames(3);
    EXPECT_EQ(completes, 2);
}

TEST_F(TweenTest, KillStopsWhereItIsAndKillCompletingJumpsToTheEnd) {
    Transform* a = Make();
    Transform* b = Make();
    std::vector<std::string> log;
    Tween ta = Tweens::Move(a, {10, 0, 0}, 1.0f)
                   .OnComplete([&] { log.push_back("a complete"); })
                   .OnKill([&] { log.push_back("a kill"); });
    Tween tb = Tweens::Move(b, {10, 0, 0}, 1.0f)
                   .OnComplete([&] { log.push_back("b complete"); })
                   .OnKill([&] { log.push_back("b kill"); });
    Seconds(0.5);
    // A plain kill leaves the value where the last update put it and calls OnKill but not
    // OnComplete.
    ta.Kill();
    // Passing true finishes the tween first: the end value is written, then OnComplete runs, then
    // OnKill.
    tb.Kill(true);
    // 0.75 of the way, from OutQuad at half time.
    EXPECT_NEAR(a->position().x, 7.5f, 1e-4f);
    EXPECT_EQ(b->position().x, 10.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"a kill", "b complete", "b kill"}));
    EXPECT_FALSE(ta.IsActive());
    EXPECT_FALSE(tb.IsActive());

    // Dead handles ignore everything.
    ta.Restart();
    ta.Complete();
    tb.Kill(true);
    // Setters on a dead handle still return a handle, so a chain of calls stays valid and has no
    // effect.
    tb.SetDelay(1.0f).SetLoops(3).Play();
    Seconds(1.0);
    EXPECT_NEAR(a->position().x, 7.5f, 1e-4f);
    EXPECT_EQ(log.size(), 3u);
    // A dead handle reports 0 and not the one second the tween once had.
    EXPECT_EQ(ta.Duration(), 0.0f);
}

TEST_F(TweenTest, StaleHandleCannotReachTheTweenThatReusedItsSlot) {
    float x = 0, y = 0;
    Tween old = Tweens::Value(0.0f, 1.0f, 1.0f, [&](float v) { x = v; });
    old.Kill();
    world.StepFrames(1);  // the killed slot is released at the end of the update
    Tween fresh = Tweens::Value(0.0f, 1.0f, 1.0f, [&](float v) { y = v; });
    // Asserted because the rest proves nothing unless the slot is shared. With equal indices, the
    // handle must be told apart by something other than its index.
    ASSERT_EQ(fresh.id().index, old.id().index);  // the slot really was reused
    old.Kill();
    old.Pause();
    old.Complete();
    EXPECT_TRUE(fresh.IsPlaying());
    Seconds(1.0);
    EXPECT_EQ(y, 1.0f);
    // `old` was killed before any update ran, so its setter was never called.
    EXPECT_EQ(x, 0.0f);
}

// Holds a value that tweens reach through a raw pointer. A getter and setter say nothing about
// whom they belong to, so such a tween must be given its target with SetTarget.
struct Meter : Behaviour {
    float level = 0;
};

TEST_F(TweenTest, KillTargetTouchesOnlyThatTargetsTweens) {
    Transform* one = Make();
    Transform* two = Make();
    Meter* meter = one->gameObject()->AddComponent<Meter>();
    int completes = 0;
    // Run twice below, once for a plain kill and once for a completing one. The meter pointer is
    // copied into the inner lambdas, while the counter is captured by reference and has to outlive
    // the tweens.
    auto start = [&] {
        Tweens::Move(one, {10, 0, 0}, 1.0f).OnComplete([&] { ++completes; });
        Tweens::Scale(one, 3.0f, 1.0f).OnComplete([&] { ++completes; });
        Tweens::To([=] { return meter->level; }, [=](float v) { meter->level = v; }, 1.0f, 1.0f)
            .SetTarget(one)
            .OnComplete([&] { ++completes; });
        Tweens::Move(two, {0, 10, 0}, 1.0f);
    };

    start();
    EXPECT_EQ(Tweens::Count(one), 3);
    EXPECT_EQ(Tweens::Count(one->gameObject()), 3);  // the object stands for its Transform
    EXPECT_EQ(Tweens::Count(two), 1);
    // Half time under the default ease: the killed tweens should stay at 0.75 of their way through
    // the next second, while the one on `two` reaches its end.
    Seconds(0.5);
    EXPECT_EQ(Tweens::Kill(one), 3);
    EXPECT_EQ(Tweens::Count(one), 0);
    EXPECT_EQ(Tweens::Count(two), 1);
    Seconds(1.0);
    EXPECT_NEAR(one->position().x, 7.5f, 1e-4f);
    EXPECT_NEAR(meter->level, 0.75f, 1e-4f);
    EXPECT_EQ(two->position().y, 10.0f);
    EXPECT_EQ(completes, 0);

    // Only the position is reset. Scale and level start from where the kill left them, which does
    // not matter since the next kill jumps to the ends.
    one->SetPosition(Vector3::zero());
    start();
    Seconds(0.25);
    EXPECT_EQ(Tweens::Kill(one->gameObject(), true), 3);
    EXPECT_EQ(completes, 3);
    EXPECT_EQ(one->position().x, 10.0f);
    EXPECT_TRUE(Near(one->localScale(), {3, 3, 3}));
    EXPECT_EQ(meter->level, 1.0f);
    // Killing through the object completed the three tweens of `one` and left the new tween on
    // `two` running.
    EXPECT_TRUE(Tweens::IsTweening(two));

    // Any address can tag tweens that have no object behind them.
    int owner = 0, calls = 0;
    // The address of a local int serves as the tag; counting and killing then match by that same
    // address.
    Tweens::DelayedCall(0.1f, [&] { ++calls; }).SetTargetId(&owner);
    EXPECT_EQ(Tweens::Count(&owner), 1);
    // Killed before the 0.1 s have passed, so stepping on must not raise `calls`.
    EXPECT_EQ(Tweens::Kill(&owner), 1);
    Seconds(0.5);
    EXPECT_EQ(calls, 0);
}

TEST_F(TweenTest, DestroyedTargetsDropTheirTweensSilently) {
    Transform* now = Make();
    Transform* later = Make();
    Meter* meter = now->gameObject()->AddComponent<Meter>();
    Meter* observer = later->gameObject()->AddComponent<Meter>();
    int callbacks = 0, setterCalls = 0;
    // Neither callback may run when the target is destroyed: OnKill is left out as well, unlike
    // after an explicit Kill.
    Tween a = Tweens::Move(now, {10, 0, 0}, 1.0f).OnComplete([&] { ++callbacks; }).OnKill([&] {
        ++callbacks;
    });
    // The setter holds a raw pointer: it must never run once the meter is gone.
    Tween b = Tweens::Value(0.0f, 1.0f, 1.0f, [&, meter](float v) {
                  ++setterCalls;
                  meter->level = v;
              }).SetTarget(meter);
    Tween c = Tweens::Scale(later, 2.0f, 1.0f).OnComplete([&] { ++callbacks; });
    // Targets a component instead of a Transform, on the object that is destroyed with the delayed
    // form.
    Tween d = Tweens::To([=] { return observer->level; }, [=](float v) { observer->level = v; },
                         1.0f, 1.0f)
                  .SetTarget(observer);
    Seconds(0.5);
    // Taken before the destruction, so a single later call of the setter would make the final
    // comparison fail.
    int callsSoFar = setterCalls;
    // Gone at once: when the next update comes, `a` and `b` already have no target and must be
    // dropped without touching it.
    DestroyImmediate(now->gameObject());
    Destroy(later->gameObject());  // gone at the end of this frame
    world.StepFrames(1);
    Seconds(1.0);
    EXPECT_FALSE(a.IsActive());
    EXPECT_FALSE(b.IsActive());
    EXPECT_FALSE(c.IsActive());
    EXPECT_FALSE(d.IsActive());
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(setterCalls, callsSoFar);
    EXPECT_EQ(world.tweens().ActiveCount(), 0);
}

TEST_F(TweenTest, LoopTypesRepeatMirrorOrAccumulate) {
    struct Sample {
        // Seconds since the tween began, not since the previous sample; the loop below steps by
        // the difference.
        double at;
        float x;
        int loopsDone;
    };
    struct Case {
        LoopType type;
        int loops;
        Ease ease;
        // Yoyo mirrors time under the same ease. At 1.25 s with OutQuad the second loop stands at
        // forward time 0.75, giving 1 - 0.0625 = 0.9375 and x = 9.375; easing the way back afresh
        // would give 5.625. Incremental adds 10 per finished loop, so 1.5 s gives 10 + 5 = 15.
        std::vector<Sample> samples;
        // Yoyo ends back at 0 after an even number of loops and at 10 after an odd one; three
        // Incremental loops add up to 30.
        float end;
    } cases[] = {
        {LoopType::Restart, 2, Ease::Linear, {{0.5, 5.0f, 0}, {1.5, 5.0f, 1}}, 10.0f},
        {LoopType::Yoyo, 2, Ease::Linear, {{0.25, 2.5f, 0}, {1.25, 7.5f, 1}}, 0.0f},
        {LoopType::Yoyo, 3, Ease::OutQuad, {{1.25, 9.375f, 1}, {2.5, 7.5f, 2}}, 10.0f},
        {LoopType::Incremental, 3, Ease::Linear, {{1.5, 15.0f, 1}, {2.25, 22.5f, 2}}, 30.0f},
    };
    for (const Case& c : cases) {
        World w;
        Transform* t = Make();
        Tween tw = Tweens::Move(t, {10, 0, 0}, 1.0f).SetEase(c.ease).SetLoops(c.loops, c.type);
        EXPECT_EQ(tw.Duration(), static_cast<float>(c.loops));
        // Passing false leaves the loops out and gives the length of a single one.
        EXPECT_EQ(tw.Duration(false), 1.0f);
        double now = 0;
        for (const Sample& s : c.samples) {
            w.StepFrames(static_cast<int>((s.at - now) * kFps + 0.5));
            now = s.at;
            EXPECT_NEAR(t->position().x, s.x, 1e-3f) << int(c.type) << " at " << s.at;
            EXPECT_EQ(tw.CompletedLoops(), s.loopsDone) << int(c.type) << " at " << s.at;
        }
        w.StepFrames(static_cast<int>((c.loops - now) * kFps + 0.5));
        EXPECT_FALSE(tw.IsActive()) << int(c.type);
        EXPECT_NEAR(t->position().x, c.end, 1e-4f) << int(c.type);
    }
}

TEST_F(TweenTest, EndlessLoopsRunUntilCompletedAtTheEndOfTheLoopUnderWay) {
    Transform* t = Make();
    int completes = 0;
    Tween tw = Tweens::Move(t, {10, 0, 0}, 1.0f)
                   .SetEase(Ease::Linear)
                   .SetLoops(-1, LoopType::Yoyo)
                   .OnComplete([&] { ++completes; });
    EXPECT_EQ(tw.Duration(), std::numeric_limits<float>::infinity());
    Seconds(11.25);  // loop 11 runs backwards
    EXPECT_TRUE(tw.IsActive());
    // Loops are numbered from 0, so 11 finished loops put the tween in number 11, an odd and
    // therefore backward one: 10 * (1 - 0.25) = 7.5.
    EXPECT_EQ(tw.CompletedLoops(), 11);
    EXPECT_NEAR(t->position().x, 7.5f, 1e-3f);
    // Passing false gives the time within the current loop, 11.25 - 11, instead of the total.
    EXPECT_NEAR(tw.Elapsed(false), 0.25f, 1e-3f);
    // An endless tween has no final loop to jump to, so it completes at the end of the current
    // one.
    tw.Complete();
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(t->position().x, 0.0f);  // a backwards loop ends at the start
    EXPECT_FALSE(tw.IsActive());
}

TEST_F(TweenTest, RotateModes) {
    // A quarter turn about Z points the object's own Y axis away from the world's, so turning
    // about one or the other gives different results.
    const Quaternion rolled = Quaternion::Euler(0, 0, 90);
    struct Case {
        const char* name;
        Quaternion start;
        // For the two Add modes this is a turn applied on top of `start`, which is why a full 360
        // ends where it began.
        Vector3 euler;
        RotateMode mode;
        // Share of the one-second tween after which the rotation is compared. Sampling part way
        // tells the route apart: 270 degrees the short way stands at -45 at half time, the long
        // way at 135.
        float fraction;
        Quaternion expected;
    } cases[] = {
        // 270 degrees of yaw is reached the short way round, through -45.
        {"shortest",
         Quaternion::identity(),
         {0, 270, 0},
         RotateMode::Shortest,
         0.5f,
         Quaternion::Euler(0, -45, 0)},
        {"beyond 360",
         Quaternion::identity(),
         {0, 270, 0},
         RotateMode::Beyond360,
         0.5f,
         Quaternion::Euler(0, 135, 0)},
        {"beyond 360 and a half",
         Quaternion::identity(),
         {0, 540, 0},
         RotateMode::Beyond360,
         0.5f,
         Quaternion::Euler(0, 270, 0)},
        {"added 360 a quarter",
         Quaternion::identity(),
         {0, 360, 0},
         RotateMode::LocalAxisAdd,
         0.25f,
         Quaternion::Euler(0, 90, 0)},
        {"added 360 three quarters",
         Quaternion::identity(),
         {0, 360, 0},
         RotateMode::LocalAxisAdd,
         0.75f,
         Quaternion::Euler(0, 270, 0)},
        {"added 360 full turn",
         Quaternion::Euler(10, 20, 30),
         {0, 360, 0},
         RotateMode::LocalAxisAdd,
         1.0f,
         Quaternion::Euler(10, 20, 30)},
        {"local axis",
         rolled,
         {0, 90, 0},
         RotateMode::LocalAxisAdd,
         1.0f,
         rolled * Quaternion::Euler(0, 90, 0)},
        {"world axis",
         rolled,
         {0, 90, 0},
         RotateMode::WorldAxisAdd,
         1.0f,
         Quaternion::Euler(0, 90, 0) * rolled},
    };
    for (const Case& c : cases) {
        World w;
        Transform* t = Make();
        t->SetRotation(c.start);
        Tween tw = Tweens::Rotate(t, c.euler, 1.0f, c.mode).SetEase(Ease::Linear);
        w.StepFrames(static_cast<int>(c.fraction * kFps + 0.5));
        EXPECT_TRUE(SameRotation(t->rotation(), c.expected)) << c.name;
        // Cases sampled at 1.0 have played all 60 frames and must be finished; the others must
        // still be running.
        EXPECT_EQ(tw.IsActive(), c.fraction < 1.0f) << c.name;
    }
    // The two additive modes differ for an object that is already turned.
    EXPECT_FALSE(SameRotation(rolled * Quaternion::Euler(0, 90, 0),
                              Quaternion::Euler(0, 90, 0) * rolled, 1.0f));
}

TEST_F(TweenTest, RotateToAQuaternionAndInParentSpace) {
    Transform* parent = Make({0, 0, 0}, "parent");
    // The parent is turned so that local and world rotation of the child differ; otherwise a
    // mix-up of the two spaces would go unnoticed.
    parent->SetRotation(Quaternion::Euler(0, 90, 0));
    Transform* child = GameObject::Create("child", parent)->transform();
    Transform* free = Make();
    Tweens::LocalRotate(child, Quaternion::AngleAxis(90, Vector3::right()), 1.0f);
    Tweens::Rotate(free, Quaternion::AngleAxis(-60, Vector3::forward()), 1.0f)
        .SetEase(Ease::Linear);
    Seconds(0.5);
    // Linear, so half time is half the angle. The child keeps the default ease and is checked only
    // at its end.
    EXPECT_TRUE(SameRotation(free->rotation(), Quaternion::AngleAxis(-30, Vector3::forward())));
    Seconds(0.5);
    EXPECT_TRUE(SameRotation(child->localRotation(), Quaternion::AngleAxis(90, Vector3::right())));
    // World rotation is the parent's rotation times the local one, in this order.
    EXPECT_TRUE(SameRotation(child->rotation(), Quaternion::Euler(0, 90, 0) *
                                                    Quaternion::AngleAxis(90, Vector3::right())));
}

TEST_F(TweenTest, ValueTweensOfEveryType) {
    // Differs from the tween's start on purpose of the check: Value begins at the 0 it is given
    // and does not read this variable.
    float f = -1;
    Vector2 v2;
    Vector3 v3{1, 1, 1};
    Quaternion q;
    Color c{1.0f, 0.5f, 0.25f, 1.0f};
    Color faded = c;
    float curved = 0;
    Tweens::Value(0.0f, 10.0f, 1.0f, [&](float v) { f = v; }).SetEase(Ease::Linear);
    // The getter supplies the start value, so unlike Value this form needs no explicit beginning.
    Tweens::To([&] { return v2; }, [&](const Vector2& v) { v2 = v; }, Vector2(4, -8), 1.0f)
        .SetEase(Ease::Linear);
    Tweens::To([&] { return v3; }, [&](const Vector3& v) { v3 = v; }, Vector3(3, 5, 7), 1.0f)
        .SetEase(Ease::Linear);
    Tweens::To([&] { return q; }, [&](const Quaternion& v) { q = v; }, Quaternion::Euler(0, 0, 120),
               1.0f)
        .SetEase(Ease::Linear);
    Tweens::To([&] { return c; }, [&](const Color& v) { c = v; }, Color(0, 0, 1, 0), 1.0f)
        .SetEase(Ease::Linear);
    // Changes alpha alone; the expected colours below keep red, green and blue as they were.
    Tweens::Fade([&] { return faded; }, [&](const Color& v) { faded = v; }, 0.0f, 1.0f)
        .SetEase(Ease::Linear);
    // An authored curve in place of a named ease: slow in, slow out.
    Tweens::Value(0.0f, 10.0f, 1.0f, [&](float v) {
        curved = v;
    }).SetEase(AnimationCurve::EaseInOut(0, 0, 1, 1));

    world.StepFrames(15);
    // At a quarter of the time the curve gives 3 * 0.25^2 - 2 * 0.25^3 = 0.15625, times 10. A
    // linear ease would give 2.5.
    EXPECT_NEAR(curved, 1.5625f, 1e-3f);
    world.StepFrames(15);
    EXPECT_NEAR(f, 5.0f, 1e-4f);
    EXPECT_NEAR(v2.x, 2.0f, 1e-4f);
    EXPECT_NEAR(v2.y, -4.0f, 1e-4f);
    EXPECT_TRUE(Near(v3, {2, 3, 4}));
    EXPECT_TRUE(SameRotation(q, Quaternion::Euler(0, 0, 60)));
    // Each channel moves on its own: red 1 to 0, green 0.5 to 0, blue 0.25 to 1 and alpha 1 to 0,
    // all halfway.
    EXPECT_EQ(c, Color(0.5f, 0.25f, 0.625f, 0.5f));
    EXPECT_EQ(faded, Color(1.0f, 0.5f, 0.25f, 0.5f));
    Seconds(0.5);
    EXPECT_EQ(f, 10.0f);
    EXPECT_EQ(v2, Vector2(4, -8));
    EXPECT_EQ(v3, Vector3(3, 5, 7));
    EXPECT_TRUE(SameRotation(q, Quaternion::Euler(0, 0, 120), 1e-3f));
    EXPECT_EQ(c, Color(0, 0, 1, 0));
    EXPECT_EQ(faded, Color(1.0f, 0.5f, 0.25f, 0.0f));
    EXPECT_EQ(curved, 10.0f);
}

// Setters are stored inline when small and on the heap when not; either way they are called
// with the value, keep their own state, and are destroyed with the tween. Empty ones are refused.
TEST_F(TweenTest, SettersOfEverySizeRunAndDieWithTheirTween) {
    // Each setter that captures a copy raises the use count by one, so the count tells how many of
    // those setters are still alive.
    auto token = std::make_shared<int>(0);
    float small = 0, large = 0, viaFunction = 0;
    int calls = 0;
    // Captured by value, it adds 64 bytes to the closure, against the reference and shared pointer
    // that the small setter holds.
    struct Big {
        double pad[8] = {};
    } big;
    Tween a = Tweens::Value(0.0f, 1.0f, 1.0f, [&small, token](float v) {
                  small = v;
              }).SetEase(Ease::Linear);
    Tween b = Tweens::Value(0.0f, 2.0f, 1.0f, [&large, token, big](float v) {
                  // The padding is zero, so the result is just `v`; a setter whose captured data
                  // got damaged in storage would most likely show a different number.
                  large = v + static_cast<float>(big.pad[7]);
              }).SetEase(Ease::Linear);
    std::function<void(const float&)> fn = [&viaFunction, token](const float& v) {
        viaFunction = v;
    };
    // The tween keeps its own copy of `fn`, and that copy holds a token of its own.
    Tweens::Value(0.0f, 4.0f, 1.0f, fn).SetEase(Ease::Linear);
    // A mutable callable keeps its own state between calls.
    Tweens::Value(0.0f, 1.0f, 1.0f, [&calls, n = 0](float) mutable { calls = ++n; });
    // The counting setter above does not capture the token, so four tweens add only three to the
    // count.
    EXPECT_EQ(token.use_count(), 5);  // the test, three tweens and `fn`

    world.StepFrames(30);
    EXPECT_NEAR(small, 0.5f, 1e-4f);
    EXPECT_NEAR(large, 1.0f, 1e-4f);
    EXPECT_NEAR(viaFunction, 2.0f, 1e-4f);
    // One call per frame, counted by the `n` inside the stored callable. If a copy were called
    // each time, `n` would start from 0 again and this would read 1.
    EXPECT_EQ(calls, 30);

    a.Kill();
    b.Kill();
    world.Step();  // killed slots are released at the end of an update
    // The test, `fn` and the third tween: releasing the slots destroyed both killed setters with
    // the tokens they held.
    EXPECT_EQ(token.use_count(), 3);
    Seconds(1.0);  // the last one completes
    EXPECT_EQ(token.use_count(), 2);
    EXPECT_EQ(viaFunction, 4.0f);

    std::function<void(const float&)> empty;
    LogCapture capture;
    EXPECT_FALSE(Tweens::Value(0.0f, 1.0f, 1.0f, empty).IsActive());
    // A null function pointer must be refused just like an empty std::function, when the tween is
    // created and not when it is first called.
    void (*none)(float) = nullptr;
    EXPECT_FALSE(Tweens::Value(0.0f, 1.0f, 1.0f, none).IsActive());
    // One log entry for each refused setter.
    EXPECT_EQ(capture.Entries().size(), 2u);
}

TEST_F(TweenTest, CallbacksMayCreateAndKillTweensDuringTheUpdate) {
    Transform* t = Make();
    int laterUpdates = 0, flood = 0;
    // Both handles are declared ahead of the lambda that captures them by reference. `later` is
    // assigned after the delayed call is created, but well before it fires.
    Tween spawned;
    Tween later;
    // Created first, so it is updated before `later` within the same frame.
    Tweens::DelayedCall(0.1f, [&] {
        spawned = Tweens::Move(t, {1, 0, 0}, 0.5f).SetEase(Ease::Linear);
        later.Kill();
    });
    later = Tweens::Value(0.0f, 1.0f, 5.0f, [&](float) { ++laterUpdates; });
    // Floods the pool from inside its own update (new storage is needed), then kills itself.
    Tween self;
    // Runs in the first frame, so 600 tweens are added while the manager is still updating `self`.
    // The kill then keeps this from repeating in the next frame.
    self = Tweens::Value(0.0f, 1.0f, 1.0f, [](float) {}).OnUpdate([&] {
        for (int i = 0; i < 600; ++i)
            Tweens::Value(0.0f, 1.0f, 0.2f, [&](float v) {
                // The exact value 1 is reached only in a tween's final update, so each of the 600
                // is counted once.
                if (v == 1.0f) ++flood;
            });
        self.Kill();
    });

    world.StepFrames(6);  // the delayed call fires in the sixth frame
    EXPECT_FALSE(later.IsActive());
    // Updated in frames 1 to 5. In frame 6 the delayed call runs first and kills it before its
    // turn.
    EXPECT_EQ(laterUpdates, 5);  // never updated after being killed in that frame
    EXPECT_TRUE(spawned.IsActive());
    EXPECT_EQ(t->position().x, 0.0f);  // created during the update: starts with the next one
    EXPECT_FALSE(self.IsActive());
    // 15 of the 30 frames the new tween needs, counted from the frame after its creation.
    Seconds(0.25);
    EXPECT_NEAR(t->position().x, 0.5f, 1e-4f);
    Seconds(0.25);
    EXPECT_EQ(t->position().x, 1.0f);
    EXPECT_EQ(flood, 600);
    // Flood, spawned, killed and delayed tweens must all have left the pool, with none kept by the
    // growth of storage during the update.
    EXPECT_EQ(world.tweens().ActiveCount(), 0);
}

TEST_F(TweenTest, PausePlayRestartAndKeepingCompletedTweens) {
    Transform* t = Make();
    int completes = 0;
    // With auto-kill off the tween outlives its completion, so the handle can be used to restart
    // it.
    Tween tw =
        Tweens::Move(t, {10, 0, 0}, 1.0f).SetEase(Ease::Linear).SetAutoKill(false).OnComplete([&] {
            ++completes;
        });
    Seconds(0.5);
    tw.Pause();
    EXPECT_FALSE(tw.IsPlaying());
    Seconds(0.5);
    EXPECT_NEAR(t->position().x, 5.0f, 1e-4f);
    // Resumes from the half already played: another 0.5 s is enough to finish.
    tw.Play();
    Seconds(0.5);
    EXPECT_EQ(t->position().x, 10.0f);
    EXPECT_TRUE(tw.IsActive());
    EXPECT_TRUE(tw.IsComplete());
    EXPECT_EQ(completes, 1);
    // A completed tween that is kept stays idle and does not call OnComplete again.
    Seconds(0.5);
    EXPECT_EQ(completes, 1);

    // The delay is set on a tween that has already played, so it takes effect through the restart.
    tw.SetDelay(0.5f).Restart();
    EXPECT_EQ(t->position().x, 0.0f);  // back to the start at once
    Seconds(0.5);
    EXPECT_NEAR(t->position().x, 0.0f, 1e-4f);  // the delay again
    Seconds(0.5);
    EXPECT_NEAR(t->position().x, 5.0f, 1e-4f);
    // Passing false skips the delay. With the delay, one second would bring the tween only halfway
    // and the second completion would be missing.
    tw.Restart(false);
    Seconds(1.0);
    EXPECT_EQ(completes, 2);
    // Nothing else would end it, since completing does not kill it.
    tw.Kill();
    EXPECT_FALSE(tw.IsActive());
}

TEST_F(TweenTest, SpeedBasedMoveTakesDistanceOverSpeed) {
    Transform* t = Make({0, 0, 0});
    // Once speed-based, the third argument is units per second and no longer seconds. The distance
    // is sqrt(6 * 6 + 8 * 8) = 10.
    Tween tw = Tweens::Move(t, {0, 6, 8}, 4.0f).SetSpeedBased().SetEase(Ease::Linear);
    EXPECT_NEAR(tw.Duration(), 2.5f, 1e-5f);  // 10 units at 4 per second
    Seconds(1.25);
    EXPECT_TRUE(Near(t->position(), {0, 3, 4}));
    // 75 + 74 = 149 of the 150 frames that 2.5 s take, so the tween must still be running.
    world.StepFrames(74);
    EXPECT_TRUE(tw.IsActive());
    world.StepFrames(1);
    EXPECT_FALSE(tw.IsActive());
    EXPECT_TRUE(Near(t->position(), {0, 6, 8}, 0.0f));
}

// A plain TEST without the fixture, so that no world exists outside the inner block.
TEST(TweenHandleTest, HandlesOutlivingTheirWorldAreInert) {
    Tween tw;
    {
        World world;
        tw = Tweens::Move(GameObject::Create("x")->transform(), {1, 0, 0}, 1.0f);
        EXPECT_TRUE(tw.IsActive());
    }
    EXPECT_FALSE(tw.IsActive());
    // The handle outlives the world that held its tween, so these calls must notice that and do
    // nothing.
    tw.Kill(true);
    tw.SetEase(Ease::InBack).Restart();

    LogCapture logs;
    // Without a world there is nowhere to put the tween: the caller gets an inert handle and an
    // error in the log.
    Tween orphan = Tweens::DelayedCall(1.0f, [] {});
    EXPECT_FALSE(orphan.IsActive());
    EXPECT_TRUE(logs.Contains(LogType::Error, "no World"));
}

TEST_F(TweenTest, NullTransformGivesAnInertHandleAndAWarning) {
    LogCapture logs;
    // The missing target is caught at creation, so the handle is inert from the start and later
    // calls on it need no null check.
    Tween tw = Tweens::Move(nullptr, {1, 0, 0}, 1.0f);
    EXPECT_FALSE(tw.IsActive());
    EXPECT_TRUE(logs.Contains(LogType::Warning, "no Transform"));
}

}  // namespace
