// Coroutines: first run, waits, nesting, stopping, and deactivation.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Engine.h"

using namespace Engine;

namespace {

// Checks how coroutines are scheduled by stepping a world frame by frame and reading what the
// routines leave behind. Host's routines append a word to its log around their waits, so the order
// of the words shows how far each one got. The fixture gives every test its own world with one
// Host in it. A test starts a routine, steps the world, then looks at the log, a flag or counter,
// or the number of routines still alive.
struct Host : Behaviour {
    std::vector<std::string> log;

    Coroutine Steps() {
        log.push_back("a");
        co_await NextFrame();
        log.push_back("b");
        co_await WaitForSeconds(0.1f);
        log.push_back("c");
    }
    Coroutine Child() {
        log.push_back("child-start");
        co_await NextFrame();
        log.push_back("child-end");
    }
    Coroutine Parent() {
        log.push_back("parent-start");
        co_await Child();
        log.push_back("parent-end");
    }
    Coroutine Forever() {
        while (true) {
            log.push_back("tick");
            co_await NextFrame();
        }
    }
    Coroutine Failing() {
        co_await NextFrame();
        throw std::runtime_error("broken routine");
    }
};

struct CoroutineTest : ::testing::Test {
    World world;
    // Members initialise in declaration order, so the world already exists when Create, which is
    // handed none, makes the host.
    Host* host = GameObject::Create("host")->AddComponent<Host>();
};

}  // namespace

TEST_F(CoroutineTest, RunsAtOnceToItsFirstWaitThenOncePerFrame) {
    host->StartCoroutine(host->Steps());
    EXPECT_EQ(host->log, (std::vector<std::string>{"a"}));
    world.Step();
    EXPECT_EQ(host->log, (std::vector<std::string>{"a", "b"}));
    world.StepFrames(5);  // 5/60 s < 0.1 s
    EXPECT_EQ(host->log.size(), 2u);
    // Seven frames of waiting make 7/60 s, about 0.117 s; six would land right on 0.1 s, where
    // rounding could decide.
    world.StepFrames(2);
    EXPECT_EQ(host->log, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(world.coroutines().count(), 0u);
}

TEST_F(CoroutineTest, AwaitingARoutineRunsItToItsEndFirst) {
    host->StartCoroutine(host->Parent());
    // The child waits one frame; the spare one means the test fixes the order of the words, not
    // the frame in which the parent resumes.
    world.StepFrames(2);
    EXPECT_EQ(host->log,
              (std::vector<std::string>{"parent-start", "child-start", "child-end", "parent-end"}));
}

TEST_F(CoroutineTest, StopOneOrAll) {
    auto h = host->StartCoroutine(host->Forever());
    host->StartCoroutine(host->Steps());
    world.Step();
    host->StopCoroutine(h);
    EXPECT_FALSE(world.coroutines().IsRunning(h));
    size_t ticks = std::count(host->log.begin(), host->log.end(), "tick");
    world.StepFrames(3);
    EXPECT_EQ(std::count(host->log.begin(), host->log.end(), "tick"), static_cast<long>(ticks));
    // Steps is still alive here: its 0.1 s wait has lasted only 3/60 s, so the zero count comes
    // from the stop, not from the routine ending.
    host->StopAllCoroutines();
    EXPECT_EQ(world.coroutines().count(), 0u);
}

TEST_F(CoroutineTest, DeactivationStopsRoutinesButDisablingDoesNot) {
    host->StartCoroutine(host->Forever());
    host->SetEnabled(false);
    world.StepFrames(2);
    // One tick at the start and one for each of the two frames, although the host is disabled.
    EXPECT_EQ(std::count(host->log.begin(), host->log.end(), "tick"), 3);
    host->gameObject()->SetActive(false);
    world.StepFrames(2);
    EXPECT_EQ(std::count(host->log.begin(), host->log.end(), "tick"), 3);
    EXPECT_EQ(world.coroutines().count(), 0u);
    host->gameObject()->SetActive(true);
    world.Step();
    EXPECT_EQ(std::count(host->log.begin(), host->log.end(), "tick"), 3) << "not restarted";
    LogCapture logs;
    host->gameObject()->SetActive(false);
    EXPECT_FALSE(host->StartCoroutine(host->Forever()));
    EXPECT_TRUE(logs.Contains(LogType::Warning, "inactive"));
}

TEST_F(CoroutineTest, DestroyingTheOwnerStopsItsRoutines) {
    host->StartCoroutine(host->Forever());
    Destroy(host->gameObject());
    world.StepFrames(3);
    // Forever has no end of its own, so only the loss of its owner can bring the count to zero.
    EXPECT_EQ(world.coroutines().count(), 0u);
}

TEST_F(CoroutineTest, ARoutineCanStopItselfOrDestroyItsOwner) {
    struct SelfStopper : Behaviour {
        int after = 0;
        Coroutine Run() {
            co_await NextFrame();
            StopAllCoroutines();
            ++after;  // still runs up to the next suspension
            co_await NextFrame();
            ++after;
        }
        Coroutine Suicide() {
            co_await NextFrame();
            DestroyImmediate(gameObject());
        }
    };
    auto* s = GameObject::Create("s")->AddComponent<SelfStopper>();
    s->StartCoroutine(s->Run());
    world.StepFrames(3);
    EXPECT_EQ(s->after, 1);
    s->StartCoroutine(s->Suicide());
    // Taken before the steps, because s dangles once its object is destroyed, while the Ref then
    // tests false.
    Ref<GameObject> go = s->gameObject();
    world.StepFrames(2);
    EXPECT_FALSE(go);
    EXPECT_EQ(world.coroutines().count(), 0u);
}

TEST_F(CoroutineTest, WaitUntilAndAnEscapingExceptionIsLoggedAndEndsTheRoutine) {
    bool flag = false;
    bool resumed = false;
    struct W : Behaviour {
        Coroutine Run(bool* flag, bool* resumed) {
            // The lambda copies the pointer, not the value, so each check sees the flag as the
            // test last set it.
            co_await WaitUntil([flag] { return *flag; });
            *resumed = true;
        }
    };
    auto* w = GameObject::Create("w")->AddComponent<W>();
    w->StartCoroutine(w->Run(&flag, &resumed));
    world.StepFrames(3);
    EXPECT_FALSE(resumed);
    flag = true;
    world.Step();
    EXPECT_TRUE(resumed);

    LogCapture logs;
    host->StartCoroutine(host->Failing());
    world.StepFrames(2);
    // The routine throws during StepFrames; if the exception got out of it, the test would fail
    // before reaching this line.
    EXPECT_TRUE(logs.Contains(LogType::Error, "broken routine"));
    EXPECT_EQ(world.coroutines().count(), 0u);
}
