// Where routines wait and where their frames live: the order in which next-frame waits resume
// wherever in a frame they were parked, and frames of every size (reused as routines end and
// start) that keep their locals, end with their destructors, and may end after their world.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "engine/Engine.h"

using namespace Engine;

namespace {

// Counts how many frames holding one have been destroyed (moves hand the count on).
struct EndGuard {
    int* ends;
    explicit EndGuard(int* e) : ends(e) {}
    EndGuard(EndGuard&& o) noexcept : ends(std::exchange(o.ends, nullptr)) {}
    EndGuard(const EndGuard&) = delete;
    ~EndGuard() {
        if (ends) ++*ends;
    }
};

struct Parker : Behaviour {
    std::vector<std::string> log;
    int startInUpdate = -1, startInLateUpdate = -1;

    // Logs its name and turn at every resume; on its first resume `spawn` starts another.
    Coroutine Named(std::string name, std::string spawn) {
        for (int turn = 0;; ++turn) {
            log.push_back(name + std::to_string(turn));
            if (turn == 1 && !spawn.empty()) StartCoroutine(Named(spawn, ""));
            co_await NextFrame();
        }
    }
    void Update() override {
        if (Time::frameCount() == startInUpdate) StartCoroutine(Named("b", ""));
    }
    void LateUpdate() override {
        if (Time::frameCount() == startInLateUpdate) StartCoroutine(Named("c", ""));
    }

    // Fills a local block of `Bytes` with a pattern of `seed`, waits `frames` frames (as other
    // routines end and start around it), then reports whether the block is intact.
    template <std::size_t Bytes>
    Coroutine Holder(unsigned char seed, int frames, [[maybe_unused]] EndGuard guard, int* intact) {
        unsigned char block[Bytes];
        for (std::size_t i = 0; i < Bytes; ++i) block[i] = static_cast<unsigned char>(seed + i);
        for (int f = 0; f < frames; ++f) co_await NextFrame();
        bool same = true;
        for (std::size_t i = 0; i < Bytes; ++i)
            same = same && block[i] == static_cast<unsigned char>(seed + i);
        if (same) ++*intact;
        co_await NextFrame();  // ends on its next turn, or is stopped before
    }
};

}  // namespace

TEST(CoroutineQueueTest, NextFrameWaitsResumeInTheOrderTheyWereParkedAndNeverInTheirOwnFrame) {
    World world;
    auto* host = GameObject::Create("host")->AddComponent<Parker>();
    world.Step();  // frame 1
    host->startInUpdate = 2;
    host->startInLateUpdate = 2;
    // Parked between frames; on its turn in frame 2 it starts "d" from inside the step.
    host->StartCoroutine(host->Named("a", "d"));
    world.Step();  // frame 2: "b" parks in Update, before the step; "c" in LateUpdate, after it
    EXPECT_EQ(host->log, (std::vector<std::string>{"a0", "b0", "a1", "d0", "c0"}));
    host->log.clear();
    // Frame 3: the routines parked in the step ("d", "a") come before "b", parked earlier in
    // frame 2 but left for frame 3 by its step, and "c", parked after the step.
    world.Step();
    EXPECT_EQ(host->log, (std::vector<std::string>{"d1", "a2", "b1", "c1"}));
    host->log.clear();
    world.Step();
    EXPECT_EQ(host->log, (std::vector<std::string>{"d2", "a3", "b2", "c2"}));
}

TEST(CoroutineFrameTest, FramesOfEverySizeKeepTheirLocalsWhileOthersEndAndStart) {
    World world;
    auto* host = GameObject::Create("host")->AddComponent<Parker>();
    int ends = 0, intact = 0, started = 0;
    std::vector<CoroutineHandle> running;
    // Waves of routines with small, middling and heap-sized frames; every other one of each
    // wave is stopped at once, so the next wave reuses the frames they leave.
    for (int wave = 0; wave < 6; ++wave) {
        for (int i = 0; i < 12; ++i) {
            const auto seed = static_cast<unsigned char>(wave * 16 + i);
            const int frames = 1 + (i % 3);
            CoroutineHandle h;
            switch (i % 3) {
                case 0:
                    h = host->StartCoroutine(
                        host->Holder<8>(seed, frames, EndGuard(&ends), &intact));
                    break;
                case 1:
                    h = host->StartCoroutine(
                        host->Holder<200>(seed, frames, EndGuard(&ends), &intact));
                    break;
                default:
                    h = host->StartCoroutine(
                        host->Holder<5000>(seed, frames, EndGuard(&ends), &intact));
                    break;
            }
            ++started;
            if (i % 2 == 1) host->StopCoroutine(h);
        }
        world.Step();
    }
    world.StepFrames(6);
    // Half were stopped before their first check; the rest all found their block intact.
    EXPECT_EQ(intact, started / 2);
    EXPECT_EQ(ends, started);
    EXPECT_EQ(world.coroutines().count(), 0u);
}

TEST(CoroutineFrameTest, AFrameMayEndAfterItsWorldAndTheNextWorldsRoutinesRun) {
    int ends = 0, intact = 0;
    Coroutine unstarted;
    {
        World world;
        auto* host = GameObject::Create("host")->AddComponent<Parker>();
        // Parked when its world goes: the world's scheduler ends it.
        host->StartCoroutine(host->Holder<64>(1, 100, EndGuard(&ends), &intact));
        world.Step();
        // Made but never started: its frame belongs to no world.
        unstarted = host->Holder<64>(2, 1, EndGuard(&ends), &intact);
    }
    EXPECT_EQ(ends, 1);
    unstarted = Coroutine();
    EXPECT_EQ(ends, 2);

    World world;
    auto* host = GameObject::Create("host")->AddComponent<Parker>();
    host->StartCoroutine(host->Holder<64>(3, 2, EndGuard(&ends), &intact));
    host->StartCoroutine(host->Holder<5000>(4, 2, EndGuard(&ends), &intact));
    world.StepFrames(4);
    EXPECT_EQ(intact, 2);
    EXPECT_EQ(ends, 4);
}
