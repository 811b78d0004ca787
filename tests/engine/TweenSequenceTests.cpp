// Sequences (append, join, insert, intervals, callbacks, loops, nesting, kill and complete)
// and delayed calls on each clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/tween/Tweens.h"

namespace {

using namespace Engine;

// Has to match the rate at which StepFrames advances the manual clock, because Seconds turns times
// into frame counts with it: 0.5 s is 30 frames.
constexpr int kFps = 60;

::testing::AssertionResult Near(const Vector3& actual, const Vector3& expected,
                                float tolerance = 1e-4f) {
    if ((actual - expected).magnitude() <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << actual.ToString() << " is not near " << expected.ToString();
}

// GoogleTest builds a new fixture for each test, so every test starts with an empty world and an
// empty log.
class TweenSequenceTest : public ::testing::Test {
protected:
    Transform* Make(const char* name = "piece") { return GameObject::Create(name)->transform(); }
    // Adding 0.5 before the cast rounds to the nearest frame; a plain cast would lose a frame
    // whenever the product lands just below a whole number.
    void Seconds(double s) { world.StepFrames(static_cast<int>(s * kFps + 0.5)); }
    // Records "name@seconds" with the world's game time at the moment of the call.
    std::function<void()> Note(std::string name) {
        // The name is copied into the closure, since the parameter is gone by the time a tween
        // calls it. Four characters of the time are kept, cut and not rounded: 1/60 s prints as
        // 0.016667 and is logged as "0.01". From 10 s on only one decimal would be left.
        return
            [this, name] { log.push_back(name + "@" + std::to_string(Time::time()).substr(0, 4)); };
    }

    World world;
    std::vector<std::string> log;
};

TEST_F(TweenSequenceTest, AppendJoinInsertIntervalsAndCallbacksKeepTheirPlaces) {
    Transform* a = Make("a");
    Transform* b = Make("b");
    Transform* c = Make("c");
    Sequence seq = Tweens::Sequence();
    // Resulting timeline: `a` moves from 0 to 1 s with `b` scaling from 0 to 0.5 s beside it, `a`
    // moves again from 1 to 2 s, `c` moves from 0.25 to 0.75 s, and the interval pushes the "end"
    // callback to 2.5 s.
    seq.Append(Tweens::Move(a, {10, 0, 0}, 1.0f).SetEase(Ease::Linear).OnStart(Note("a")))
        .Join(Tweens::Scale(b, 3.0f, 0.5f).SetEase(Ease::Linear).OnStart(Note("b")))
        .Append(Tweens::Move(a, {10, 10, 0}, 1.0f).SetEase(Ease::Linear).OnStart(Note("a2")))
        .Insert(0.25f, Tweens::Move(c, {0, 0, 4}, 0.5f).SetEase(Ease::Linear))
        .AppendInterval(0.5f)
        .AppendCallback(Note("end"))
        .OnComplete(Note("done"));
    // 1 + 1 + 0.5: the joined and the inserted tween finish inside the first move, so they add no
    // length.
    EXPECT_EQ(seq.Duration(), 2.5f);

    Seconds(0.5);
    EXPECT_TRUE(Near(a->position(), {5, 0, 0}));
    EXPECT_TRUE(Near(b->localScale(), {3, 3, 3}));  // the joined tween ran alongside
    EXPECT_TRUE(Near(c->position(), {0, 0, 2}));    // inserted at 0.25 s
    Seconds(1.0);
    // The second move starts where the first ended: its start is read when it starts.
    EXPECT_TRUE(Near(a->position(), {10, 5, 0}));
    // Now at 2.25 s, inside the interval: both moves are over, but neither "end" nor "done" may
    // have been logged yet.
    Seconds(0.75);
    EXPECT_TRUE(Near(a->position(), {10, 10, 0}));
    // The first two starts are noticed in the first frame, at 1/60 s, hence 0.01 and not 0.00.
    EXPECT_EQ(log, (std::vector<std::string>{"a@0.01", "b@0.01", "a2@1.00"}));
    Seconds(0.25);
    // Both fall in the same frame; the callback placed at the end runs before the sequence's own
    // OnComplete.
    EXPECT_EQ(log,
              (std::vector<std::string>{"a@0.01", "b@0.01", "a2@1.00", "end@2.50", "done@2.50"}));
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenSequenceTest, NestedTweensAreOwnedAndDieWithTheirSequence) {
    Transform* a = Make();
    Tween move = Tweens::Move(a, {10, 0, 0}, 1.0f);
    Tween call = Tweens::DelayedCall(5.0f, Note("never"));
    Sequence seq = Tweens::Sequence();
    seq.Append(move).Append(call);
    EXPECT_TRUE(move.IsNested());
    // Two tweens and a sequence were created, but appending took both tweens out of the count.
    EXPECT_EQ(world.tweens().ActiveCount(), 1);  // only the sequence is top-level

    LogCapture logs;
    move.Kill();  // nested: controlled by the sequence only
    move.Pause();
    EXPECT_TRUE(move.IsActive());
    EXPECT_TRUE(logs.Contains(LogType::Warning, "sequence"));
    // By-target kills leave nested tweens to their sequence.
    EXPECT_EQ(Tweens::Kill(a), 0);

    Seconds(0.5);
    // Also shows that the refused Pause above left no mark on the nested tween.
    EXPECT_TRUE(move.IsPlaying());
    seq.Pause();
    EXPECT_FALSE(move.IsPlaying());
    seq.Kill();
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(call.IsActive());
    // The delayed call would have fired at 1 + 5 = 6 s. Stepping to 6.5 s in total goes past that
    // moment, so an empty log means it died with the sequence.
    Seconds(6.0);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(world.tweens().ActiveCount(), 0);
}

TEST_F(TweenSequenceTest, OnlyFreshTopLevelTweensCanJoinBeforeTheSequenceStarts) {
    LogCapture logs;
    Transform* a = Make();
    Tween running = Tweens::Move(a, {1, 0, 0}, 1.0f);
    // Six frames are enough for the tween to have started, which is what makes it unfit for a
    // sequence.
    Seconds(0.1);
    Sequence seq = Tweens::Sequence();
    seq.Append(running);  // already started
    EXPECT_FALSE(running.IsNested());
    Sequence other = Tweens::Sequence();
    Tween fresh = Tweens::Move(a, {2, 0, 0}, 1.0f);
    other.Append(fresh);
    seq.Append(fresh);  // already in another sequence
    seq.Append(seq);    // itself
    // All three appends were refused, so nothing was added to the length, and each refusal logged
    // one warning.
    EXPECT_EQ(seq.Duration(), 0.0f);
    EXPECT_EQ(logs.Count(LogType::Warning), 3);

    Seconds(0.1);
    // This tween is itself fresh and top-level, so the refusal below can come only from `other`
    // having begun to play.
    Tween late = Tweens::Move(a, {3, 0, 0}, 1.0f);
    other.Append(late);  // the sequence has started
    EXPECT_FALSE(late.IsNested());
    EXPECT_EQ(logs.Count(LogType::Warning), 4);
}

TEST_F(TweenSequenceTest, RestartLoopsReplayAndYoyoLoopsPlayBackwards) {
    struct Case {
        LoopType type;
        Vector3 atMiddleOfSecondLoop;
        Vector3 end;
        std::vector<std::string> calls;
    } cases[] = {
        {LoopType::Restart, {10, 5, 0}, {10, 10, 0}, {"mid", "mid"}},
        {LoopType::Yoyo, {5, 0, 0}, {0, 0, 0}, {"mid"}},
    };
    for (const Case& c : cases) {
        // Objects and tweens made in this scope belong to `w`, not to the fixture's world, so `w`
        // is the one that has to be stepped.
        World w;
        std::vector<std::string> calls;
        Transform* a = Make();
        Sequence seq = Tweens::Sequence();
        seq.Append(Tweens::Move(a, {10, 0, 0}, 1.0f).SetEase(Ease::Linear))
            .AppendCallback([&] { calls.push_back("mid"); })
            .Append(Tweens::Move(a, {10, 10, 0}, 1.0f).SetEase(Ease::Linear))
            .SetLoops(2, c.type);
        EXPECT_EQ(seq.Duration(), 4.0f);
        // 60 + 45 frames is 1.75 s: three quarters through the second move, still in the first
        // loop, so both loop types agree here.
        w.StepFrames(kFps + 3 * kFps / 4);
        EXPECT_TRUE(Near(a->position(), {10, 7.5f, 0})) << int(c.type);
        w.StepFrames(kFps +
                     3 * kFps /
                         4);  // 3.5 s: the second loop's second move (or, backwards, the first)
        // Restart is 1.5 s into a forward pass, halfway up the second move. Yoyo is 1.5 s into a
        // backward pass, which is 0.5 s on the forward timeline, halfway along the first move.
        EXPECT_TRUE(Near(a->position(), c.atMiddleOfSecondLoop)) << int(c.type);
        w.StepFrames(kFps / 2);
        EXPECT_TRUE(Near(a->position(), c.end)) << int(c.type);
        EXPECT_FALSE(seq.IsActive());
        // Restart passes the callback once per loop; the backward pass of Yoyo goes over it
        // without calling it.
        EXPECT_EQ(calls, c.calls) << int(c.type);
    }
}

TEST_F(TweenSequenceTest, RestartLoopRewindsToTheFirstTweensStart) {
    Transform* a = Make();
    Sequence seq = Tweens::Sequence();
    seq.Append(Tweens::Move(a, {10, 0, 0}, 1.0f).SetEase(Ease::Linear))
        .Append(Tweens::Move(a, {10, 10, 0}, 1.0f).SetEase(Ease::Linear))
        .SetLoops(2);
    // A quarter second into the second loop. The rewind must put `a` back at the origin first:
    // continuing from {10, 10, 0} would leave x at 10 and y at 7.5.
    Seconds(2.25);
    EXPECT_TRUE(Near(a->position(), {2.5f, 0, 0}));
}

TEST_F(TweenSequenceTest, NestedSequencesAndCompletingJumpToTheEnd) {
    Transform* a = Make();
    Transform* b = Make();
    Sequence inner = Tweens::Sequence();
    inner.Append(Tweens::Move(b, {0, 4, 0}, 0.5f).SetEase(Ease::Linear))
        .AppendCallback(Note("inner"));
    Sequence outer = Tweens::Sequence();
    // PrependInterval comes last in the chain yet shifts everything already added: `a` moves from
    // 0.5 to 1.5 s, `inner` plays from 1.5 to 2 s, and "outer" is called at 2 s.
    outer.Append(Tweens::Move(a, {4, 0, 0}, 1.0f).SetEase(Ease::Linear))
        .Append(inner)
        .AppendCallback(Note("outer"))
        .PrependInterval(0.5f);
    EXPECT_EQ(outer.Duration(), 2.0f);
    Seconds(1.0);
    EXPECT_TRUE(Near(a->position(), {2, 0, 0}));
    Seconds(0.75);
    EXPECT_TRUE(Near(b->position(), {0, 2, 0}));
    EXPECT_TRUE(log.empty());

    // Completing runs what is left in order and leaves every value at its end.
    outer.Complete();
    EXPECT_FALSE(outer.IsActive());
    EXPECT_FALSE(inner.IsActive());
    EXPECT_TRUE(Near(a->position(), {4, 0, 0}));
    EXPECT_TRUE(Near(b->position(), {0, 4, 0}));
    // An assertion that stops the test, because the next lines index into the log.
    ASSERT_EQ(log.size(), 2u);
    // Six characters cover the name and the @, leaving the time out of the comparison.
    EXPECT_EQ(log[0].substr(0, 6), "inner@");
    EXPECT_EQ(log[1].substr(0, 6), "outer@");
}

TEST_F(TweenSequenceTest, OwnDelaysAndSpeedBasedLengthsShapeTheTimeline) {
    Transform* a = Make();
    Transform* b = Make();
    Sequence seq = Tweens::Sequence();
    // 6 units at 4 per second: 1.5 s, measured from where `a` is when it joins.
    seq.Append(Tweens::Path(a, {{0, 6, 0}}, 4.0f, PathType::Linear)
                   .SetSpeedBased()
                   .SetEase(Ease::Linear))
        .Append(Tweens::Move(b, {2, 0, 0}, 0.5f).SetDelay(0.25f).OnStart(Note("b")))
        .AppendCallback(Note("end"));
    // 1.5 s of path, then 0.25 s of delay and 0.5 s of movement: a nested tween's own delay takes
    // up room on the timeline.
    EXPECT_EQ(seq.Duration(), 2.25f);
    Seconds(0.75);
    EXPECT_TRUE(Near(a->position(), {0, 3, 0}));
    Seconds(1.5);
    // OnStart waits for the tween's own delay: 1.5 + 0.25 = 1.75 s.
    EXPECT_EQ(log, (std::vector<std::string>{"b@1.75", "end@2.25"}));
    EXPECT_EQ(b->position().x, 2.0f);
}

TEST_F(TweenSequenceTest, DestroyedTargetInsideASequenceIsSkipped) {
    Transform* a = Make();
    Transform* b = Make();
    Sequence seq = Tweens::Sequence();
    seq.Append(Tweens::Move(a, {1, 0, 0}, 0.5f))
        .Append(Tweens::Move(b, {0, 1, 0}, 0.5f))
        .AppendCallback(Note("end"));
    Seconds(0.25);
    // `b` goes while the first move is still running, so its tween loses the target before its
    // turn comes.
    DestroyImmediate(b->gameObject());
    Seconds(1.0);
    EXPECT_EQ(a->position().x, 1.0f);
    // The callback still comes at 1 s, not at 0.5 s: the dead tween keeps its place in the
    // timeline, and what follows is not pulled forward.
    EXPECT_EQ(log, (std::vector<std::string>{"end@1.00"}));
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenSequenceTest, DelayedCallsRunOnTheirOwnClock) {
    Time::SetTimeScale(0.0f);
    int scaled = 0, unscaled = 0, real = 0;
    Tweens::DelayedCall(1.0f, [&] { ++scaled; });
    Tweens::DelayedCall(
        1.0f, [&] { ++unscaled; }, UpdateType::Unscaled);
    Tween r = Tweens::DelayedCall(1.0f, [&] { ++real; }).SetUpdate(UpdateType::Realtime);
    world.StepFrames(59);
    EXPECT_EQ(real, 0);
    EXPECT_NEAR(r.Elapsed(), 59.0f / kFps, 1e-4f);
    world.StepFrames(1);
    EXPECT_EQ(real, 1);
    EXPECT_EQ(unscaled, 1);
    EXPECT_EQ(scaled, 0);
    // Ten more seconds show two things: a call that has fired does not repeat, and the scaled one
    // stays frozen.
    Seconds(10.0);
    EXPECT_EQ(real, 1);
    EXPECT_EQ(scaled, 0);
    Time::SetTimeScale(1.0f);
    // No scaled time had passed so far, so the call still needs its whole second.
    Seconds(1.0);
    EXPECT_EQ(scaled, 1);
}

TEST_F(TweenSequenceTest, CallbackStartingANewTweenDuringTheUpdate) {
    Transform* a = Make();
    // Captured by reference in the callback, so it must stay in scope for as long as the world is
    // stepped.
    Tween second;
    Sequence seq = Tweens::Sequence();
    seq.Append(Tweens::Move(a, {5, 0, 0}, 0.5f).SetEase(Ease::Linear)).AppendCallback([&] {
        second = Tweens::Move(a, {5, 5, 0}, 0.5f).SetEase(Ease::Linear).OnComplete(Note("2"));
    });
    // The callback runs in frame 30 and creates a top-level tween, which plays from the next
    // frame: 15 frames later it is halfway, and after 30 it completes at 1 s.
    Seconds(0.5);
    EXPECT_TRUE(second.IsActive());
    EXPECT_FALSE(second.IsNested());
    Seconds(0.25);
    EXPECT_TRUE(Near(a->position(), {5, 2.5f, 0}));
    Seconds(0.25);
    EXPECT_EQ(log, (std::vector<std::string>{"2@1.00"}));
}

}  // namespace
