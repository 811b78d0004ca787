// The 3D coins: a thrown batch, a collection that credits the record once per coin at its
// start while the counter ticks up one landing at a time, collections with nothing to collect
// or with coins destroyed meanwhile, and the reset that clears grounded coins after a loss.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "tests/ui/HUDLowFixture.h"

namespace {

using namespace HUDLowTest;
using Brisk::CoinManager;

class CoinManagerTest : public HUDLowFixture {
public:
    // Runs a collection to its end, noting each change of the counter and how long it took.
    struct Collection {
        std::vector<std::string> counter;
        float seconds = 0;
        bool endedAtOnce = false;
    };
    Collection Collect() {
        Collection out;
        out.counter.push_back(Counter());
        const float began = Time::time();
        auto h = coins->StartCoroutine(coins->Collect3DCoins());
        out.endedAtOnce = !world.coroutines().IsRunning(h);
        for (int frame = 0; frame < 600 && world.coroutines().IsRunning(h); ++frame) {
            world.Step();
            if (out.counter.empty() || out.counter.back() != Counter())
                out.counter.push_back(Counter());
        }
        out.seconds = Time::time() - began;
        return out;
    }
    // The counter went up from `from` to `to` one landing at a time (two coins may land in
    // the same frame), ending on `to`.
    static void ExpectTicks(const Collection& run, int from, int to) {
        ASSERT_FALSE(run.counter.empty());
        EXPECT_EQ(run.counter.front(), std::to_string(from));
        EXPECT_EQ(run.counter.back(), std::to_string(to));
        for (std::size_t i = 1; i < run.counter.size(); ++i)
            EXPECT_GT(std::stoi(run.counter[i]), std::stoi(run.counter[i - 1]));
        EXPECT_EQ(CoinManager::totalCoinsNumber, static_cast<float>(to));
        EXPECT_EQ(LightImpacts(), to - from);
    }
};

TEST_F(CoinManagerTest, ABatchIsSpawnedUnderTheManagerAndThrownUpwardsWithASpin) {
    Build();
    world.Step();
    for (std::uint32_t n : {0u, 1u, 12u}) {
        SCOPED_TRACE(n);
        CoinManager::listCoins.clear();
        const int before = coins->transform()->childCount();
        coins->CreateNewCoins(n);
        ASSERT_EQ(CoinManager::listCoins.size(), n);
        EXPECT_EQ(coins->transform()->childCount(), before + static_cast<int>(n));
        world.Step();
        for (const auto& coin : CoinManager::listCoins) {
            ASSERT_TRUE(coin && coin->rb);
            EXPECT_EQ(coin->transform()->parent(), coins->transform());
            // 5..8 N s up on 1 kg, less one frame of gravity; no more than 1 N s sideways.
            const Vector3 v = coin->rb->velocity();
            EXPECT_GT(v.y, 4.5f);
            EXPECT_LE(v.y, 8.0f);
            EXPECT_LE(std::abs(v.x), 1.01f);
            EXPECT_GT(coin->rb->angularVelocity().magnitude(), 0.1f);
        }
    }
}

TEST_F(CoinManagerTest, CollectingCreditsTheRecordAtOnceAndTheCounterTicksUpToIt) {
    Build(100);
    world.Step();
    PassSaveThrottle();
    coins->CreateNewCoins(12);
    world.StepSeconds(0.5);
    const Collection run = Collect();
    EXPECT_FALSE(run.endedAtOnce);
    EXPECT_EQ(Coins(), 112);
    EXPECT_EQ(CoinsOnDisk(), 112);  // the unforced write passed the throttle
    // One step per landing, from the old total to the new one, within the longest flight.
    ExpectTicks(run, 100, 112);
    EXPECT_NEAR(run.seconds, CoinManager::flightMax, 2.0 / 60);
    EXPECT_TRUE(CoinManager::listCoins.empty());
    world.Step();
    EXPECT_EQ(coins->transform()->childCount(), 0);
}

// A total next to the top of its range stops there: a wrapped total would be stored negative.
TEST_F(CoinManagerTest, CollectingOntoTheHighestTotalStaysThere) {
    constexpr std::int64_t top = std::numeric_limits<std::int64_t>::max();
    Build(top - 3);
    world.Step();
    PassSaveThrottle();
    coins->CreateNewCoins(12);
    world.StepSeconds(0.5);
    Collect();
    EXPECT_EQ(Coins(), top);
    EXPECT_EQ(CoinsOnDisk(), top);
}

TEST_F(CoinManagerTest, CollectingCreditsTheRecordBeforeAnyCoinLands) {
    Build(100);
    world.Step();
    coins->CreateNewCoins(12);
    coins->StartCoroutine(coins->Collect3DCoins());
    EXPECT_EQ(Coins(), 112);
    EXPECT_EQ(CoinManager::totalCoinsNumber, 100.0f);
    world.StepSeconds(0.5);
    EXPECT_EQ(Counter(), "100");  // no flight is shorter than 0.75 s
}

TEST_F(CoinManagerTest, CollectingNothingCreditsNothingSavesNothingAndEndsAtOnce) {
    Build(100);
    world.Step();
    PassSaveThrottle();
    struct Case {
        const char* name;
        std::uint32_t spawned, destroyed;
    };
    for (const Case c : {Case{"none spawned", 0, 0}, Case{"all destroyed", 3, 3}}) {
        SCOPED_TRACE(c.name);
        coins->CreateNewCoins(c.spawned);
        for (std::uint32_t i = 0; i < c.destroyed; ++i)
            Destroy(CoinManager::listCoins[i]->gameObject());
        world.Step();
        const Collection run = Collect();
        EXPECT_TRUE(run.endedAtOnce);
        EXPECT_EQ(run.counter, std::vector<std::string>{"100"});
        EXPECT_EQ(Coins(), 100);
        EXPECT_FALSE(OnDisk());
        EXPECT_EQ(LightImpacts(), 0);
    }
}

TEST_F(CoinManagerTest, CoinsDestroyedMeanwhileAreSkippedAndNotCredited) {
    Build(100);
    world.Step();
    coins->CreateNewCoins(5);
    Destroy(CoinManager::listCoins[1]->gameObject());
    Destroy(CoinManager::listCoins[3]->gameObject());
    world.Step();
    const Collection run = Collect();
    EXPECT_EQ(Coins(), 103);
    ExpectTicks(run, 100, 103);
    EXPECT_EQ(log.Count(LogType::Error), 0);
}

TEST_F(CoinManagerTest, ALostGamesResetClearsGroundedCoinsAWonGamesKeepsThem) {
    struct Case {
        bool won;
        std::size_t left;
    };
    Build();
    world.Step();
    for (const Case c : {Case{true, 4}, Case{false, 0}}) {
        SCOPED_TRACE(c.won);
        CoinManager::listCoins.clear();
        for (Transform* child : coins->transform()->children()) Destroy(child->gameObject());
        world.Step();
        coins->CreateNewCoins(4);
        Destroy(CoinManager::listCoins[2]->gameObject());  // gone by other means: skipped
        world.Step();
        hub->ResetGame(c.won);
        world.Step();
        EXPECT_EQ(CoinManager::listCoins.size(), c.left);
        EXPECT_EQ(coins->transform()->childCount(), c.won ? 3 : 0);
    }
}

TEST(CoinText, WholeTotalsBelowTenMillionArePlainDigits) {
    for (float v : {0.0f, 101.0f, 112.0f, 9999999.0f})
        EXPECT_EQ(CoinManager::CoinText(v), std::to_string(static_cast<long long>(v)));
}

}  // namespace
