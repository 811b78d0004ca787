// Coroutine timing at the edges: waits that end exactly on a frame's time, zero waits and
// satisfied predicates that must not resume in the frame they were parked in (wherever the
// routine was started), WaitUntil against WaitWhile, and routines stopped from inside
// themselves or from their own predicate.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Engine.h"

using namespace Engine;

namespace {

// Frames of a quarter second: every time below is exact in binary, so "exactly on a frame's
// time" really is.
constexpr double kFrame = 0.25;

// Sets a flag when a routine's frame is destroyed, so a test can see that a stopped routine
// really ended.
struct EndGuard {
    bool* ended;
    ~EndGuard() { *ended = true; }
};

enum class Wait { Seconds0, Realtime0, Next, UntilTrue, WhileFalse };
const char* Name(Wait w) {
    switch (w) {
        case Wait::Seconds0:
            return "WaitForSeconds(0)";
        case Wait::Realtime0:
            return "WaitForSecondsRealtime(0)";
        case Wait::Next:
            return "NextFrame";
        case Wait::UntilTrue:
            return "WaitUntil(true)";
        case Wait::WhileFalse:
            return "WaitWhile(false)";
    }
    return "?";
}
WaitAwaiter Make(Wait w) {
    switch (w) {
        case Wait::Seconds0:
            return WaitForSeconds(0);
        case Wait::Realtime0:
            return WaitForSecondsRealtime(0);
        case Wait::Next:
            return NextFrame();
        case Wait::UntilTrue:
            return WaitUntil([] { return true; });
        case Wait::WhileFalse:
            return WaitWhile([] { return false; });
    }
    return NextFrame();
}

// Where a routine is started: between frames, from an Update, or from another routine while
// the scheduler is stepping.
enum class From { BetweenFrames, Update, Routine };
const char* Name(From f) {
    switch (f) {
        case From::BetweenFrames:
            return "between frames";
        case From::Update:
            return "in Update";
        case From::Routine:
            return "in a routine";
    }
    return "?";
}

struct Host : Behaviour {
    // Loops on one wait, counting turns. The cap turns a spin into a failure rather than a hang.
    static constexpr int kCap = 1000;
    int turns = 0;
    std::vector<int> turnFrames;  // frameCount at each turn
    Coroutine Loop(Wait w) {
        while (turns < kCap) {
            ++turns;
            turnFrames.push_back(Time::frameCount());
            co_await Make(w);
        }
    }
    // Starts Loop(w) from inside a routine, on its first resume.
    Coroutine Starter(Wait w) {
        co_await NextFrame();
        StartCoroutine(Loop(w));
    }

    // Starts Loop(w) (or Starter) from Update on the frame `startOn`.
    int startOn = -1;
    From from = From::Update;
    Wait wait = Wait::Next;
    void Update() override {
        if (Time::frameCount() != startOn) return;
        if (from == From::Update)
            StartCoroutine(Loop(wait));
        else if (from == From::Routine)
            StartCoroutine(Starter(wait));
    }
};

struct CoroutineEdgeTest : ::testing::Test {
    CoroutineEdgeTest() { world.frameSeconds = kFrame; }
    World world;
    Host* host = GameObject::Create("host")->AddComponent<Host>();
};

}  // namespace

TEST_F(CoroutineEdgeTest, TimedWaitsEndOnTheFrameWhoseTimeReachesThemExactly) {
    struct Case {
        bool realtime;
        float seconds;
        int resumeFrame;  // frames of 0.25 s: the wait ends on the frame at that time
    } cases[] = {
        {false, 0.25f, 1}, {false, 0.5f, 2}, {false, 1.0f, 4},
        {true, 0.25f, 1},  {true, 0.75f, 3}, {true, 1.0f, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.realtime ? "real " : "scaled ") + std::to_string(c.seconds));
        World w;
        w.frameSeconds = kFrame;
        struct Waiter : Behaviour {
            int resumedOn = -1;
            Coroutine Run(bool realtime, float s) {
                if (realtime)
                    co_await WaitForSecondsRealtime(s);
                else
                    co_await WaitForSeconds(s);
                resumedOn = Time::frameCount();
            }
        };
        auto* waiter = GameObject::Create("w")->AddComponent<Waiter>();
        waiter->StartCoroutine(waiter->Run(c.realtime, c.seconds));
        w.StepFrames(c.resumeFrame - 1);
        EXPECT_EQ(waiter->resumedOn, -1) << "resumed before its time";
        w.Step();
        EXPECT_EQ(waiter->resumedOn, c.resumeFrame);
        EXPECT_DOUBLE_EQ(c.realtime ? w.time().realtimeSinceStartup : w.time().time, c.seconds);
    }
}

// Each wait that is already over when parked resumes on the next frame, once per frame:
// `while (true) co_await WaitForSeconds(0);` runs one turn a frame and never spins.
TEST_F(CoroutineEdgeTest, WaitsAlreadyOverResumeOnTheNextFrameWhereverTheRoutineStarted) {
    const Wait waits[] = {Wait::Seconds0, Wait::Realtime0, Wait::Next, Wait::UntilTrue,
                          Wait::WhileFalse};
    const From froms[] = {From::BetweenFrames, From::Update, From::Routine};
    for (Wait wait : waits) {
        for (From from : froms) {
            SCOPED_TRACE(std::string(Name(wait)) + " " + Name(from));
            World w;
            w.frameSeconds = kFrame;
            auto* h = GameObject::Create("h")->AddComponent<Host>();
            w.StepFrames(2);
            h->wait = wait;
            h->from = from;
            h->startOn = 3;
            if (from == From::BetweenFrames) {
                h->startOn = -1;
                w.Step();  // frame 3, then the start between frames 3 and 4
                h->StartCoroutine(h->Loop(wait));
            } else {
                w.Step();  // frame 3 starts it (a started-from routine at frame 4)
            }
            const int firstTurn = from == From::Routine ? 4 : 3;
            if (from == From::Routine) w.Step();
            ASSERT_EQ(h->turns, 1) << "the first turn runs at once, and only once";
            EXPECT_EQ(h->turnFrames[0], firstTurn);
            w.StepFrames(4);
            EXPECT_EQ(h->turns, 5);
            EXPECT_EQ(h->turnFrames, (std::vector<int>{firstTurn, firstTurn + 1, firstTurn + 2,
                                                       firstTurn + 3, firstTurn + 4}));
        }
    }
}

TEST_F(CoroutineEdgeTest, WaitUntilResumesWhenItsPredicateHoldsAndWaitWhileWhenItStops) {
    struct Case {
        const char* name;
        bool until;
        bool initial;
        int flipBefore;   // the flag flips before this frame (0: never)
        int resumeFrame;  // -1: not within 6 frames
    } cases[] = {
        {"until, becomes true", true, false, 3, 3},
        {"until, never true", true, false, 0, -1},
        {"until, true from the start", true, true, 0, 1},
        {"while, becomes false", false, true, 3, 3},
        {"while, stays true", false, true, 0, -1},
        {"while, false from the start", false, false, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w;
        w.frameSeconds = kFrame;
        bool flag = c.initial;
        int calls = 0;
        int resumedOn = -1;
        struct Waiter : Behaviour {
            Coroutine Run(bool until, std::function<bool()> pred, int* resumedOn) {
                if (until)
                    co_await WaitUntil(std::move(pred));
                else
                    co_await WaitWhile(std::move(pred));
                *resumedOn = Time::frameCount();
            }
        };
        auto* waiter = GameObject::Create("w")->AddComponent<Waiter>();
        waiter->StartCoroutine(waiter->Run(
            c.until,
            [&] {
                ++calls;
                return flag;
            },
            &resumedOn));
        EXPECT_EQ(calls, 0) << "not looked at when parked";
        for (int frame = 1; frame <= 6; ++frame) {
            if (frame == c.flipBefore) flag = !flag;
            w.Step();
            if (resumedOn == -1) {
                EXPECT_EQ(calls, frame) << "once per frame";
            }
        }
        EXPECT_EQ(resumedOn, c.resumeFrame);
        if (c.resumeFrame > 0) {
            EXPECT_EQ(calls, c.resumeFrame) << "not looked at after resuming";
        }
        EXPECT_EQ(w.coroutines().count(), c.resumeFrame > 0 ? 0u : 1u);
    }
}

// A routine that stops itself reads as stopped at once, runs on only to its next wait, and
// its frame (with its locals) is destroyed there; routines beside it carry on.
TEST_F(CoroutineEdgeTest, ARoutineThatStopsItselfIsNotRunningAndEndsAtItsNextWait) {
    enum class How { OwnHandle, AllOfItsOwner, DeactivatingItsObject, Returning };
    struct Case {
        const char* name;
        How how;
        bool siblingSurvives;
    } cases[] = {
        {"StopCoroutine(own handle)", How::OwnHandle, true},
        {"StopAllCoroutines", How::AllOfItsOwner, false},
        {"deactivating its object", How::DeactivatingItsObject, false},
        {"co_return", How::Returning, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w;
        w.frameSeconds = kFrame;
        struct Stopper : Behaviour {
            How how = How::OwnHandle;
            CoroutineHandle self;
            bool runningAfterStop = true, ranPastWait = false, ended = false;
            Coroutine Run() {
                EndGuard guard{&ended};
                co_await NextFrame();
                if (how == How::Returning) co_return;
                if (how == How::OwnHandle) StopCoroutine(self);
                if (how == How::AllOfItsOwner) StopAllCoroutines();
                if (how == How::DeactivatingItsObject) gameObject()->SetActive(false);
                runningAfterStop = World::current().coroutines().IsRunning(self);
                co_await NextFrame();
                ranPastWait = true;
            }
            int ticks = 0;
            Coroutine Sibling() {
                while (true) {
                    ++ticks;
                    co_await NextFrame();
                }
            }
        };
        auto* s = GameObject::Create("s")->AddComponent<Stopper>();
        s->how = c.how;
        s->self = s->StartCoroutine(s->Run());
        CoroutineHandle sibling = s->StartCoroutine(s->Sibling());
        ASSERT_TRUE(w.coroutines().IsRunning(s->self));
        w.Step();
        if (c.how != How::Returning) {
            EXPECT_FALSE(s->runningAfterStop);
        }
        EXPECT_TRUE(s->ended) << "the frame is destroyed at the wait after the stop";
        EXPECT_FALSE(w.coroutines().IsRunning(s->self));
        w.StepFrames(3);
        EXPECT_FALSE(s->ranPastWait);
        EXPECT_FALSE(w.coroutines().IsRunning(s->self));
        EXPECT_EQ(w.coroutines().IsRunning(sibling), c.siblingSurvives);
        EXPECT_EQ(w.coroutines().count(), c.siblingSurvives ? 1u : 0u);
        // The sibling was parked after the stopper, so a stop of all of them comes first.
        EXPECT_EQ(s->ticks, c.siblingSurvives ? 5 : 1);
    }
}

// A routine stopped from outside while it waits leaves its item in that wait's queue; a routine
// started next takes over its slot (and its place in the next-frame queue) before that queue is
// read. The stale item must resume nothing: the new routine runs once a frame, the old never.
TEST_F(CoroutineEdgeTest, AStoppedRoutinesQueuedWaitDoesNotResumeTheRoutineInItsSlot) {
    for (Wait wait :
         {Wait::Seconds0, Wait::Realtime0, Wait::Next, Wait::UntilTrue, Wait::WhileFalse}) {
        SCOPED_TRACE(Name(wait));
        World w;
        w.frameSeconds = kFrame;
        struct Pair : Behaviour {
            Wait wait = Wait::Next;
            int old = 0, fresh = 0;
            bool oldEnded = false;
            Coroutine Old() {
                EndGuard guard{&oldEnded};
                while (true) {
                    ++old;
                    co_await Make(wait);
                }
            }
            Coroutine Fresh() {
                while (true) {
                    ++fresh;
                    co_await NextFrame();
                }
            }
        };
        auto* p = GameObject::Create("p")->AddComponent<Pair>();
        p->wait = wait;
        CoroutineHandle old = p->StartCoroutine(p->Old());
        w.Step();
        ASSERT_EQ(p->old, 2);
        p->StopCoroutine(old);
        EXPECT_TRUE(p->oldEnded);
        CoroutineHandle fresh = p->StartCoroutine(p->Fresh());
        for (int f = 1; f <= 4; ++f) {
            w.Step();
            EXPECT_EQ(p->fresh, 1 + f) << "frame " << f;
        }
        EXPECT_EQ(p->old, 2);
        EXPECT_FALSE(w.coroutines().IsRunning(old));
        EXPECT_TRUE(w.coroutines().IsRunning(fresh));
        EXPECT_EQ(w.coroutines().count(), 1u);
    }
}

// A routine that stops others from its body, and starts routines that end at once or wait:
// everything stopped or ended is gone by the end of the step (frames destroyed, never resumed
// again), and what was started runs on.
TEST_F(CoroutineEdgeTest, ARoutineStoppingAndStartingOthersLeavesNothingHalfDone) {
    World w;
    w.frameSeconds = kFrame;
    struct Crowd : Behaviour {
        CoroutineHandle next, timed;
        int nextRuns = 0, timedRuns = 0, waiterRuns = 0, bossRuns = 0;
        bool nextEnded = false, timedEnded = false, quickEnded = false;
        Coroutine Next() {
            EndGuard guard{&nextEnded};
            while (true) {
                ++nextRuns;
                co_await NextFrame();
            }
        }
        Coroutine Timed() {
            EndGuard guard{&timedEnded};
            while (true) {
                ++timedRuns;
                co_await WaitForSeconds(0.5f);
            }
        }
        Coroutine Quick() {
            EndGuard guard{&quickEnded};
            co_return;
        }
        Coroutine Waiter() {
            while (true) {
                ++waiterRuns;
                co_await NextFrame();
            }
        }
        Coroutine Boss() {
            co_await NextFrame();
            ++bossRuns;
            StopCoroutine(next);
            StopCoroutine(timed);
            StartCoroutine(Quick());
            StartCoroutine(Waiter());
            while (true) {
                ++bossRuns;
                co_await NextFrame();
            }
        }
    };
    auto* c = GameObject::Create("c")->AddComponent<Crowd>();
    c->StartCoroutine(c->Boss());
    c->next = c->StartCoroutine(c->Next());
    c->timed = c->StartCoroutine(c->Timed());
    w.Step();  // the boss stops both before their turn, then starts two
    EXPECT_TRUE(c->nextEnded);
    EXPECT_TRUE(c->timedEnded);
    EXPECT_TRUE(c->quickEnded);
    EXPECT_EQ(c->nextRuns, 1);
    EXPECT_EQ(c->timedRuns, 1);
    EXPECT_EQ(c->waiterRuns, 1);
    EXPECT_EQ(w.coroutines().count(), 2u);  // the boss and the waiter
    w.StepFrames(4);
    EXPECT_EQ(c->nextRuns, 1);
    EXPECT_EQ(c->timedRuns, 1);
    EXPECT_EQ(c->waiterRuns, 5);
    EXPECT_EQ(c->bossRuns, 6);
    EXPECT_FALSE(w.coroutines().IsRunning(c->next));
    EXPECT_FALSE(w.coroutines().IsRunning(c->timed));
    // The freed slots serve new routines.
    c->StartCoroutine(c->Waiter());
    w.Step();
    EXPECT_EQ(c->waiterRuns, 8);
    EXPECT_EQ(w.coroutines().count(), 3u);
}

// A predicate may end its own routine (by handle, through its owner, or by destroying the
// owner's object) whatever it then returns: the routine is not resumed past its wait, its frame
// is destroyed, and its slot serves the next routine.
TEST_F(CoroutineEdgeTest, APredicateThatStopsItsOwnRoutineNeverResumesIt) {
    enum class How { OwnHandle, AllOfItsOwner, DestroyingItsObject };
    struct Case {
        const char* name;
        How how;
        bool until;
        bool returns;  // what the predicate answers after the stop
    } cases[] = {
        {"own handle, until, answers ready", How::OwnHandle, true, true},
        {"own handle, while, answers ready", How::OwnHandle, false, false},
        {"own handle, until, answers not ready", How::OwnHandle, true, false},
        {"owner's routines, until, answers ready", How::AllOfItsOwner, true, true},
        {"owner destroyed, while, answers ready", How::DestroyingItsObject, false, false},
    };
    struct Victim : Behaviour {
        Coroutine Run(bool until, std::function<bool()> pred, bool* ended, bool* ranPastWait) {
            EndGuard guard{ended};
            if (until)
                co_await WaitUntil(std::move(pred));
            else
                co_await WaitWhile(std::move(pred));
            *ranPastWait = true;
        }
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w;
        w.frameSeconds = kFrame;
        auto* v = GameObject::Create("v")->AddComponent<Victim>();
        Ref<GameObject> go = v->gameObject();
        bool ended = false, ranPastWait = false;
        CoroutineHandle self;
        std::string seen;
        const std::string text = "a capture long enough to live on the heap, not inline";
        auto predicate = [v, c, text, &self, &seen] {
            if (c.how == How::OwnHandle) v->StopCoroutine(self);
            if (c.how == How::AllOfItsOwner) v->StopAllCoroutines();
            if (c.how == How::DestroyingItsObject) DestroyImmediate(v->gameObject());
            seen = text;  // the predicate's own state is still there after the stop
            return c.returns;
        };
        self = v->StartCoroutine(v->Run(c.until, predicate, &ended, &ranPastWait));
        ASSERT_TRUE(w.coroutines().IsRunning(self));
        w.Step();
        EXPECT_EQ(seen, text);
        EXPECT_TRUE(ended);
        EXPECT_FALSE(ranPastWait);
        EXPECT_EQ(static_cast<bool>(go), c.how != How::DestroyingItsObject);
        EXPECT_FALSE(w.coroutines().IsRunning(self));
        EXPECT_EQ(w.coroutines().count(), 0u);

        // The slot is free and whole: the next routine runs normally in it.
        auto* next = GameObject::Create("next")->AddComponent<Host>();
        next->StartCoroutine(next->Loop(Wait::UntilTrue));
        w.StepFrames(3);
        EXPECT_EQ(next->turns, 4);
        EXPECT_FALSE(ranPastWait);
    }
}

// A predicate may start many routines (the scheduler's storage grows under it) and still be
// answered correctly.
TEST_F(CoroutineEdgeTest, APredicateThatStartsManyRoutinesIsStillHeard) {
    struct Spawner : Behaviour {
        int resumedOn = -1, started = 0;
        Coroutine Idle() { co_await WaitForSeconds(100.0f); }
        Coroutine Run() {
            co_await WaitWhile([this] {
                for (int i = 0; i < 500; ++i) {
                    StartCoroutine(Idle());
                    ++started;
                }
                return false;
            });
            resumedOn = Time::frameCount();
        }
    };
    auto* s = GameObject::Create("s")->AddComponent<Spawner>();
    s->StartCoroutine(s->Run());
    world.Step();
    EXPECT_EQ(s->started, 500);
    EXPECT_EQ(s->resumedOn, 1);
    EXPECT_EQ(world.coroutines().count(), 500u);
}
