// Plain running float tweens, and plain moves and scales of Transforms, are stepped by the
// manager's compact lane; anything else by the general path. A tween must behave the same on
// either, and when it moves between them: values, loops, queries, pause/restart/complete/kill, and
// the creation order of updates. Each case runs a tween twice: as is (it takes the lane) and with
// an OnUpdate callback, which keeps it on the general path, and compares them frame by frame.
#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/tween/Tweens.h"

namespace {

using namespace Engine;

struct TwinCase {
    const char* name;
    float seconds;
    int loops;
    LoopType loopType;
    Ease ease;
    float timeScale;
    UpdateType update;
};

void PrintTo(const TwinCase& c, std::ostream* os) { *os << c.name; }

const TwinCase kTwinCases[] = {
    {"OnceDefaultEase", 0.5f, 1, LoopType::Restart, Ease::Unset, 1.0f, UpdateType::Scaled},
    {"YoyoForever", 0.3f, -1, LoopType::Yoyo, Ease::OutQuad, 1.0f, UpdateType::Scaled},
    {"RestartThrice", 0.25f, 3, LoopType::Restart, Ease::Linear, 1.0f, UpdateType::Unscaled},
    {"IncrementalTwice", 0.4f, 2, LoopType::Incremental, Ease::InOutSine, 1.0f,
     UpdateType::Realtime},
    {"OvershootingEase", 0.35f, 4, LoopType::Yoyo, Ease::OutBack, 1.0f, UpdateType::Scaled},
    {"FastClock", 0.2f, 5, LoopType::Yoyo, Ease::OutQuad, 2.5f, UpdateType::Scaled},
    // Several loops pass in one frame.
    {"ShorterThanAFrame", 0.005f, 40, LoopType::Restart, Ease::Linear, 1.0f, UpdateType::Scaled},
};

class TweenLaneTest : public ::testing::TestWithParam<TwinCase> {
protected:
    Tween Make(float& out, bool general) {
        const TwinCase& c = GetParam();
        Tween t = Tweens::Value(-1.0f, 3.0f, c.seconds, [&out](float v) { out = v; })
                      .SetLoops(c.loops, c.loopType)
                      .SetTimeScale(c.timeScale)
                      .SetUpdate(c.update);
        if (c.ease != Ease::Unset) t.SetEase(c.ease);
        if (general) t.OnUpdate([] {});
        return t;
    }
    // Steps one frame and checks both tweens agree on everything a game can see.
    void StepAndCompare(int frame) {
        world.Step();
        SCOPED_TRACE("frame " + std::to_string(frame));
        EXPECT_EQ(laneValue, generalValue);
        ASSERT_EQ(lane.IsActive(), general.IsActive());
        EXPECT_EQ(lane.IsPlaying(), general.IsPlaying());
        EXPECT_EQ(lane.IsComplete(), general.IsComplete());
        EXPECT_EQ(lane.Elapsed(), general.Elapsed());
        EXPECT_EQ(lane.Elapsed(false), general.Elapsed(false));
        EXPECT_EQ(lane.CompletedLoops(), general.CompletedLoops());
    }

    World world;
    float laneValue = 0, generalValue = 0;
    Tween lane, general;
};

TEST_P(TweenLaneTest, PlaysLikeTheGeneralPathUntilItEnds) {
    lane = Make(laneValue, false);
    general = Make(generalValue, true);
    for (int f = 0; f < 300; ++f) StepAndCompare(f);
}

TEST_P(TweenLaneTest, ControlsMidRunMoveItOutAndBackWithoutAJump) {
    lane = Make(laneValue, false);
    general = Make(generalValue, true);
    for (int f = 0; f < 260; ++f) {
        // The same call on both, on frames where the lane tween is running in the lane.
        for (Tween* t : {&lane, &general}) {
            if (f == 7) t->Pause();
            if (f == 12) t->Play();
            if (f == 17) t->SetEase(Ease::InQuad);
            if (f == 23) t->SetTimeScale(0.5f);
            if (f == 31) t->Restart();
            if (f == 40) t->SetLoops(-1, LoopType::Yoyo);
            if (f == 250) t->Complete();
        }
        StepAndCompare(f);
    }
    EXPECT_FALSE(lane.IsActive());
    EXPECT_EQ(laneValue, generalValue);
}

TEST_P(TweenLaneTest, KillAndKillCompletingActOnTheLaneTweenAtOnce) {
    lane = Make(laneValue, false);
    general = Make(generalValue, true);
    int laneKills = 0, generalKills = 0;
    lane.OnKill([&] { ++laneKills; });
    general.OnKill([&] { ++generalKills; });
    for (int f = 0; f < 5; ++f) StepAndCompare(f);
    lane.Kill(true);
    general.Kill(true);
    EXPECT_EQ(laneValue, generalValue);
    EXPECT_FALSE(lane.IsActive());
    EXPECT_EQ(laneKills, 1);
    EXPECT_EQ(generalKills, 1);
    const float kept = laneValue;
    world.StepFrames(3);
    EXPECT_EQ(laneValue, kept);
}

INSTANTIATE_TEST_SUITE_P(Cases, TweenLaneTest, ::testing::ValuesIn(kTwinCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Many lane tweens at once are worked out in batches; every member of a mixed crowd (all the
// cases above, each at a few speeds, so loop ends fall on different frames) must still match its
// general-path twin. Without the cases of other eases the batches skip their scratch work.
class TweenLaneCrowdTest : public ::testing::TestWithParam<bool> {};

TEST_P(TweenLaneCrowdTest, EveryMemberMatchesItsTwin) {
    const bool withOtherEases = GetParam();
    World world;
    std::vector<TwinCase> members;
    for (int copy = 0; copy < 4; ++copy)
        for (TwinCase c : kTwinCases) {
            const bool inline_ =
                c.ease == Ease::Unset || c.ease == Ease::Linear || c.ease == Ease::OutQuad;
            if (!withOtherEases && !inline_) continue;
            c.seconds *= 1.0f + 0.17f * static_cast<float>(copy);
            members.push_back(c);
        }
    // Every curve the batches work out themselves, and some they hand back one by one, mixed
    // within each batch.
    if (withOtherEases)
        for (Ease ease : {Ease::InSine, Ease::OutSine, Ease::InOutSine, Ease::InQuad, Ease::InCubic,
                          Ease::OutCubic, Ease::InBack, Ease::OutBack, Ease::OutElastic,
                          Ease::InOutBounce, Ease::InOutCirc})
            for (const TwinCase& timing : {kTwinCases[1], kTwinCases[3], kTwinCases[6]}) {
                TwinCase c = timing;
                c.ease = ease;
                members.push_back(c);
            }
    std::vector<float> laneValues(members.size()), generalValues(members.size());
    std::vector<Tween> lanes, generals;
    for (int general = 0; general < 2; ++general)
        for (std::size_t m = 0; m < members.size(); ++m) {
            const TwinCase& c = members[m];
            float* out = general ? &generalValues[m] : &laneValues[m];
            Tween t = Tweens::Value(-1.0f, 3.0f, c.seconds, [out](float v) { *out = v; })
                          .SetLoops(c.loops, c.loopType)
                          .SetTimeScale(c.timeScale)
                          .SetUpdate(c.update);
            if (c.ease != Ease::Unset) t.SetEase(c.ease);
            if (general) t.OnUpdate([] {});
            (general ? generals : lanes).push_back(t);
        }
    for (int f = 0; f < 400; ++f) {
        world.Step();
        for (std::size_t m = 0; m < members.size(); ++m) {
            SCOPED_TRACE(std::string(members[m].name) + " #" + std::to_string(m) + " frame " +
                         std::to_string(f));
            ASSERT_EQ(laneValues[m], generalValues[m]);
            ASSERT_EQ(lanes[m].IsActive(), generals[m].IsActive());
            ASSERT_EQ(lanes[m].Elapsed(false), generals[m].Elapsed(false));
            ASSERT_EQ(lanes[m].CompletedLoops(), generals[m].CompletedLoops());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Crowds, TweenLaneCrowdTest, ::testing::Bool(), [](const auto& info) {
    return std::string(info.param ? "WithOtherEases" : "InlineEasesOnly");
});

// The same twins for Transform tweens, where the lane writes the Transform itself: world moves
// (under a turned, scaled parent, so the write goes through the parent's inverse), local moves,
// relative moves and scales, for every timing case above.
enum class TransformSink { Move, MoveUnderParent, LocalMove, RelativeMove, Scale };

struct TransformTwinCase {
    TwinCase timing;
    TransformSink sink;
};

void PrintTo(const TransformTwinCase& c, std::ostream* os) {
    const char* sinks[] = {"Move", "MoveUnderParent", "LocalMove", "RelativeMove", "Scale"};
    *os << c.timing.name << sinks[static_cast<int>(c.sink)];
}

std::vector<TransformTwinCase> TransformTwinCases() {
    std::vector<TransformTwinCase> cases;
    for (TransformSink sink :
         {TransformSink::Move, TransformSink::MoveUnderParent, TransformSink::LocalMove,
          TransformSink::RelativeMove, TransformSink::Scale})
        for (const TwinCase& c : kTwinCases) cases.push_back({c, sink});
    return cases;
}

class TweenLaneTransformTest : public ::testing::TestWithParam<TransformTwinCase> {
protected:
    Transform* MakeTarget() {
        Transform* t = GameObject::Create("target")->transform();
        if (GetParam().sink == TransformSink::MoveUnderParent) {
            Transform* parent = GameObject::Create("parent")->transform();
            parent->SetPosition({1.0f, -2.0f, 0.5f});
            parent->SetRotation(Quaternion::Euler(10.0f, 35.0f, -20.0f));
            parent->SetLocalScale({2.0f, 2.0f, 2.0f});
            t->SetParent(parent, false);
        }
        t->SetLocalPosition({0.25f, 0.5f, -0.75f});
        return t;
    }
    Tween Make(Transform* target, bool general) {
        const TransformTwinCase& p = GetParam();
        const TwinCase& c = p.timing;
        const Vector3 to(-1.0f, 3.0f, 0.5f);
        Tween t;
        switch (p.sink) {
            case TransformSink::Move:
            case TransformSink::MoveUnderParent:
                t = Tweens::Move(target, to, c.seconds);
                break;
            case TransformSink::LocalMove:
                t = Tweens::LocalMove(target, to, c.seconds);
                break;
            case TransformSink::RelativeMove:
                t = Tweens::Move(target, to, c.seconds).SetRelative();
                break;
            case TransformSink::Scale:
                t = Tweens::Scale(target, to, c.seconds);
                break;
        }
        t.SetLoops(c.loops, c.loopType).SetTimeScale(c.timeScale).SetUpdate(c.update);
        if (c.ease != Ease::Unset) t.SetEase(c.ease);
        if (general) t.OnUpdate([] {});
        return t;
    }
    void Compare(int frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        ASSERT_EQ(laneTween.IsActive(), generalTween.IsActive());
        EXPECT_EQ(laneTween.Elapsed(false), generalTween.Elapsed(false));
        EXPECT_EQ(laneTween.CompletedLoops(), generalTween.CompletedLoops());
        for (int a = 0; a < 3; ++a) {
            EXPECT_EQ(lane->localPosition()[a], general->localPosition()[a]) << "axis " << a;
            EXPECT_EQ(lane->localScale()[a], general->localScale()[a]) << "axis " << a;
            EXPECT_EQ(lane->position()[a], general->position()[a]) << "axis " << a;
        }
    }

    World world;
    Transform* lane = nullptr;
    Transform* general = nullptr;
    Tween laneTween, generalTween;
};

TEST_P(TweenLaneTransformTest, WritesWhatTheGeneralPathWritesThroughControlsMidRun) {
    lane = MakeTarget();
    general = MakeTarget();
    laneTween = Make(lane, false);
    generalTween = Make(general, true);
    for (int f = 0; f < 260; ++f) {
        for (Tween* t : {&laneTween, &generalTween}) {
            if (f == 9) t->Pause();
            if (f == 14) t->Play();
            if (f == 21) t->SetEase(Ease::InQuad);
            if (f == 33) t->Restart();
            if (f == 45) t->SetLoops(-1, LoopType::Yoyo);
            if (f == 250) t->Complete();
        }
        world.Step();
        Compare(f);
    }
    EXPECT_FALSE(laneTween.IsActive());
}

TEST_P(TweenLaneTransformTest, ATargetDestroyedMidRunEndsTheTweenQuietly) {
    lane = MakeTarget();
    laneTween = Make(lane, false);
    int kills = 0;
    laneTween.OnKill([&] { ++kills; });
    world.StepFrames(4);
    ASSERT_TRUE(laneTween.IsActive());
    DestroyImmediate(lane->gameObject());
    world.StepFrames(2);
    EXPECT_FALSE(laneTween.IsActive());
    EXPECT_EQ(kills, 0);  // as on the general path: a lost target is no kill by the game
    EXPECT_EQ(world.tweens().ActiveCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, TweenLaneTransformTest, ::testing::ValuesIn(TransformTwinCases()),
                         [](const auto& info) {
                             std::ostringstream name;
                             PrintTo(info.param, &name);
                             return name.str();
                         });

class TweenLaneOrderTest : public ::testing::Test {
protected:
    World world;
};

TEST_F(TweenLaneOrderTest, LaterTweensStillWinAfterAnEarlierOneLeftAndCameBack) {
    float shared = 0;
    Tween first = Tweens::Value(0.0f, 1.0f, 1.0f, [&](float v) { shared = v; }).SetLoops(-1);
    Tweens::Value(5.0f, 6.0f, 1.0f, [&](float v) { shared = v; }).SetLoops(-1);
    world.StepFrames(3);
    EXPECT_GE(shared, 5.0f);
    first.Pause();
    world.Step();
    first.Play();  // rejoins the lane behind `second`
    world.StepFrames(3);
    EXPECT_GE(shared, 5.0f);  // still updated in creation order
    EXPECT_TRUE(first.IsPlaying());
}

TEST_F(TweenLaneOrderTest, SettersMayChangeOrKillLaneTweensDuringTheUpdate) {
    float a = 0, b = 0, c = 0;
    int bCalls = 0, cCalls = 0;
    double seenOfC = 0;
    Tween tb, tc;
    // Runs before `tb` and `tc` in every update.
    Tweens::Value(0.0f, 1.0f, 1.0f, [&](float v) {
        a = v;
        seenOfC = tc.Elapsed();
        if (a > 0.1f && tb.IsActive()) tb.Kill();
        if (a > 0.2f) tc.Pause();
    });
    tb = Tweens::Value(0.0f, 1.0f, 1.0f, [&](float v) {
        b = v;
        ++bCalls;
    });
    tc = Tweens::Value(0.0f, 1.0f, 1.0f, [&](float v) {
        c = v;
        ++cCalls;
    });
    // What the first setter sees of `tc` is `tc` before this update: its turn has not come.
    for (int f = 0; f < 30; ++f) {
        const double before = tc.Elapsed();
        seenOfC = -1.0;
        world.Step();
        EXPECT_EQ(seenOfC, before) << "frame " << f;
    }
    // Killed or paused before their turn in that frame: never stepped again.
    EXPECT_FALSE(tb.IsActive());
    EXPECT_TRUE(tc.IsActive());
    EXPECT_FALSE(tc.IsPlaying());
    const int bAt = bCalls, cAt = cCalls;
    const float cAtValue = c;
    world.StepFrames(5);
    EXPECT_EQ(bCalls, bAt);
    EXPECT_EQ(cCalls, cAt);
    EXPECT_EQ(c, cAtValue);
    EXPECT_LT(bCalls, cCalls);
    EXPECT_GT(a, 0.2f);
}

TEST_F(TweenLaneOrderTest, ATweenKillingItselfFromItsSetterStopsThere) {
    int calls = 0;
    Tween self;
    self = Tweens::Value(0.0f, 1.0f, 1.0f, [&](float) {
               if (++calls == 10) self.Kill();
           }).SetLoops(-1);
    world.StepFrames(20);
    EXPECT_EQ(calls, 10);
    EXPECT_FALSE(self.IsActive());
}

TEST_F(TweenLaneOrderTest, ASetterThatMakesRoomForManyTweensLosesNoTurns) {
    // Early in a long lane, one setter creates enough tweens that every list moves in memory;
    // each lane tween must still be stepped exactly once per update, in creation order.
    constexpr int kLane = 600;
    std::vector<int> calls(kLane, 0);
    std::vector<int> order;
    order.reserve(kLane);
    bool spawned = false;
    int spawnedCalls = 0;
    for (int n = 0; n < kLane; ++n)
        Tweens::Value(0.0f, 1.0f, 1.0f, [&, n](float) {
            ++calls[n];
            order.push_back(n);
            if (n == 5 && !spawned && calls[n] == 3) {
                spawned = true;
                for (int m = 0; m < 2000; ++m)
                    Tweens::Value(0.0f, 1.0f, 1.0f, [&](float) { ++spawnedCalls; }).SetLoops(-1);
            }
        }).SetLoops(-1);
    for (int f = 1; f <= 6; ++f) {
        order.clear();
        world.Step();
        ASSERT_EQ(static_cast<int>(order.size()), kLane) << "frame " << f;
        for (int n = 0; n < kLane; ++n) ASSERT_EQ(order[static_cast<std::size_t>(n)], n);
        for (int n = 0; n < kLane; ++n) ASSERT_EQ(calls[static_cast<std::size_t>(n)], f);
    }
    // Created during the third update: stepped from the fourth on.
    EXPECT_EQ(spawnedCalls, 2000 * 3);
}

TEST_F(TweenLaneOrderTest, AnEarlySetterActsOnTweensFarDownALongLane) {
    // The lane is worked out a stretch at a time; a setter at its head pauses, kills and reads
    // tweens whose stretch comes later in the same update.
    constexpr int kLane = 900;
    std::vector<int> calls(kLane, 0);
    std::vector<Tween> tweens;
    double seenElapsed = -1.0, elapsedBefore = -1.0;
    int frame = 0;
    for (int n = 0; n < kLane; ++n)
        tweens.push_back(
            Tweens::Value(0.0f, 1.0f, 1.0f + 0.001f * static_cast<float>(n), [&, n](float) {
                ++calls[static_cast<std::size_t>(n)];
                if (n != 3 || frame != 4) return;
                tweens[700].Pause();
                tweens[400].Kill();
                tweens[850].SetEase(Ease::InQuad);
                seenElapsed = tweens[800].Elapsed();
            }).SetLoops(-1));
    for (frame = 1; frame <= 8; ++frame) {
        if (frame == 4) elapsedBefore = tweens[800].Elapsed();
        world.Step();
    }
    EXPECT_EQ(seenElapsed, elapsedBefore);
    EXPECT_EQ(calls[700], 3);  // paused before its turn in the fourth update
    EXPECT_EQ(calls[400], 3);
    EXPECT_FALSE(tweens[400].IsActive());
    EXPECT_EQ(calls[850], 8);  // changed, not stopped: the general path stepped it that update
    EXPECT_EQ(calls[0], 8);
    EXPECT_EQ(calls[899], 8);
    EXPECT_NEAR(tweens[850].Elapsed(), 8.0f / 60.0f, 1e-5f);
}

TEST_F(TweenLaneOrderTest, TweensKilledByTargetOrAllFromAnEarlierSetterAreNotSteppedAfter) {
    // The kills that do not go through a handle (by target, all) from inside the update: the
    // lane must not step the tweens they hit when their turn comes.
    Transform* mover = GameObject::Create("mover")->transform();
    int valueCalls = 0, killerCalls = 0;
    bool killAll = false;
    Tweens::Value(0.0f, 1.0f, 1.0f, [&](float) {
        if (++killerCalls < 4) return;  // all three are in the lane by then
        if (killAll)
            world.tweens().KillAll();
        else
            world.tweens().KillTarget(mover);
    }).SetLoops(-1);
    Tween move = Tweens::Move(mover, {5.0f, 0.0f, 0.0f}, 1.0f).SetLoops(-1);
    Tween value = Tweens::Value(0.0f, 1.0f, 1.0f, [&](float) { ++valueCalls; }).SetLoops(-1);
    world.StepFrames(2);
    ASSERT_TRUE(move.IsActive());
    Vector3 seen = mover->localPosition();
    for (int f = 0; f < 10 && move.IsActive(); ++f) {
        seen = mover->localPosition();
        world.Step();
    }
    EXPECT_FALSE(move.IsActive());
    EXPECT_EQ(mover->localPosition(), seen);  // killed before its turn: not moved that frame
    EXPECT_TRUE(value.IsActive());
    killAll = true;
    const int before = valueCalls;
    world.StepFrames(3);
    EXPECT_FALSE(value.IsActive());
    EXPECT_EQ(valueCalls, before);
    EXPECT_EQ(world.tweens().ActiveCount(), 0);
}

TEST_F(TweenLaneOrderTest, ChildrenOfTweenedTransformsReadTheirNewPoseAfterEveryFrame) {
    // The lane writes a parent's position and scale; what lies below is worked out when read.
    Transform* parent = GameObject::Create("parent")->transform();
    Transform* child = GameObject::Create("child", parent)->transform();
    Transform* grandchild = GameObject::Create("grandchild", child)->transform();
    child->SetLocalPosition({0.0f, 1.0f, 2.0f});
    child->SetLocalRotation(Quaternion::Euler(0.0f, 90.0f, 0.0f));
    grandchild->SetLocalPosition({1.0f, 0.0f, 0.0f});
    Tweens::Move(parent, {4.0f, 0.0f, -2.0f}, 0.5f).SetLoops(-1, LoopType::Yoyo);
    Tweens::Scale(parent, 2.0f, 0.7f).SetLoops(-1, LoopType::Yoyo);
    for (int f = 0; f < 40; ++f) {
        world.Step();
        SCOPED_TRACE("frame " + std::to_string(f));
        const float s = parent->localScale().x;
        // parent(p, scale s) * child(turned 90 degrees about y) * (1, 0, 0) in the child's space.
        const Vector3 p = parent->localPosition();
        const Vector3 expected = p + Vector3(0.0f, 1.0f, 2.0f) * s + Vector3(0.0f, 0.0f, -1.0f) * s;
        EXPECT_LT(Vector3::Distance(grandchild->position(), expected), 1e-4f);
        EXPECT_LT(Vector3::Distance(
                      grandchild->localToWorldMatrix().MultiplyPoint3x4(Vector3::zero()), expected),
                  1e-4f);
        EXPECT_EQ(parent->position(), p);
    }
}

TEST_F(TweenLaneOrderTest, AnEarlySetterSeesLaterTweensAsTheyWereBeforeTheUpdate) {
    // Down a lane long enough to be worked out in batches, short loops end every few frames in
    // the batch pass; until the walk reaches them, a setter at the head still reads their loop
    // count and time as they were before this update.
    constexpr int kLane = 64;
    std::vector<Tween> tweens;
    std::vector<int> seenLoops(kLane), loopsBefore(kLane);
    std::vector<float> seenElapsed(kLane), elapsedBefore(kLane);
    bool reading = false;
    for (int n = 0; n < kLane; ++n)
        tweens.push_back(
            Tweens::Value(0.0f, 1.0f, 0.05f + 0.01f * static_cast<float>(n % 7), [&, n](float) {
                if (n != 0 || !reading) return;
                for (int m = 1; m < kLane; ++m) {
                    seenLoops[m] = tweens[m].CompletedLoops();
                    seenElapsed[m] = tweens[m].Elapsed();
                }
            }).SetLoops(-1));
    world.StepFrames(2);
    reading = true;
    int loopEnds = 0;
    for (int f = 0; f < 60; ++f) {
        for (int m = 1; m < kLane; ++m) {
            loopsBefore[m] = tweens[m].CompletedLoops();
            elapsedBefore[m] = tweens[m].Elapsed();
        }
        world.Step();
        for (int m = 1; m < kLane; ++m) {
            ASSERT_EQ(seenLoops[m], loopsBefore[m]) << "tween " << m << " frame " << f;
            ASSERT_EQ(seenElapsed[m], elapsedBefore[m]) << "tween " << m << " frame " << f;
            if (tweens[m].CompletedLoops() != loopsBefore[m]) ++loopEnds;
        }
    }
    EXPECT_GT(loopEnds, 300);  // the case under test happened, many times
}

int g_wordSetterCalls = 0;

TEST_F(TweenLaneOrderTest, SetterStateCarriesAcrossBothPaths) {
    // Setters that keep state of their own, called on either path: one small enough for the lane
    // to carry a copy of it, one that the lane calls where it lies.
    int calls = 0;
    g_wordSetterCalls = 0;
    Tween wide = Tweens::Value(0.0f, 1.0f, 2.0f, [n = 0, &calls](float) mutable { calls = ++n; });
    Tween word =
        Tweens::Value(0.0f, 1.0f, 2.0f, [n = 0](float) mutable { g_wordSetterCalls = ++n; });
    world.StepFrames(10);
    for (Tween* t : {&wide, &word}) t->Pause();
    world.StepFrames(2);
    for (Tween* t : {&wide, &word}) t->Play();
    world.StepFrames(10);
    for (Tween* t : {&wide, &word}) t->OnUpdate([] {});  // general path from now on
    world.StepFrames(10);
    EXPECT_EQ(calls, 30);
    EXPECT_EQ(g_wordSetterCalls, 30);
    EXPECT_NEAR(wide.Elapsed(), 30.0f / 60.0f, 1e-5f);
}

}  // namespace
