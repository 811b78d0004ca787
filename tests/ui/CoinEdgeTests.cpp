// The 3D coins at the edges: a coin template without a Coin leaves nothing in the scene, a
// coin destroyed in the very frame of a collection is neither credited nor flown, and each
// collected coin flies for 0.75 to 1.25 s.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "tests/ui/HUDLowFixture.h"

namespace {

using namespace HUDLowTest;
using Brisk::Coin;
using Brisk::CoinManager;

class CoinEdgeTest : public HUDLowFixture {};

TEST_F(CoinEdgeTest, ATemplateWithoutACoinLeavesNothingBehind) {
    Prefab::Register("CoinEdgeNoCoin", [](GameObject& root) {
        root.AddComponent<Rigidbody>();
        root.AddComponent<BoxCollider>();
        GameObject::Create("Shine", root.transform());
    });
    Build();
    world.Step();
    coins->prefabCoin = Prefab::Find("CoinEdgeNoCoin");
    for (std::uint32_t n : {1u, 5u}) {
        SCOPED_TRACE(n);
        coins->CreateNewCoins(n);
        EXPECT_TRUE(CoinManager::listCoins.empty());
        EXPECT_TRUE(log.Contains(LogType::Warning, "has no Coin"));
        world.Step();
        EXPECT_EQ(coins->transform()->childCount(), 0) << "the copy made to look is gone";
    }
}

TEST_F(CoinEdgeTest, ACoinDestroyedInTheFrameOfTheCollectionIsNeitherCreditedNorFlown) {
    Build(100);
    world.Step();
    coins->CreateNewCoins(5);
    world.StepSeconds(0.5);
    // Destroyed by other means just before the collection, in the same frame: still in the
    // scene until the frame ends, but already gone for the game.
    Destroy(CoinManager::listCoins[0]->gameObject());
    Destroy(CoinManager::listCoins[3]->gameObject());
    auto collection = coins->StartCoroutine(coins->Collect3DCoins());
    EXPECT_EQ(Coins(), 103);
    for (int frame = 0; frame < 120 && world.coroutines().IsRunning(collection); ++frame)
        world.Step();
    world.StepSeconds(0.1);
    EXPECT_EQ(Counter(), "103");
    EXPECT_EQ(CoinManager::totalCoinsNumber, 103.0f);
    EXPECT_EQ(LightImpacts(), 3);
    EXPECT_EQ(coins->transform()->childCount(), 0);
}

TEST_F(CoinEdgeTest, EachCollectedCoinFliesForThreeQuartersToOneAndAQuarterSeconds) {
    Build();
    world.Step();
    constexpr int kCoins = 80;
    coins->CreateNewCoins(kCoins);
    world.StepSeconds(0.5);
    std::vector<Ref<Coin>> flying(CoinManager::listCoins.begin(), CoinManager::listCoins.end());
    const float began = Time::time();
    coins->StartCoroutine(coins->Collect3DCoins());
    std::vector<float> flights;
    for (int frame = 0; frame < 120 && static_cast<int>(flights.size()) < kCoins; ++frame) {
        world.Step();
        for (auto& coin : flying)
            if (coin.wasAssigned() && !coin) {
                flights.push_back(Time::time() - began);
                coin = Ref<Coin>();  // counted
            }
    }
    ASSERT_EQ(static_cast<int>(flights.size()), kCoins);
    const auto [shortest, longest] = std::minmax_element(flights.begin(), flights.end());
    // A coin lands on the first frame its flight time has passed (frames of 1/60 s).
    const float frame = 1.0f / 60.0f;
    EXPECT_GE(*shortest, 0.75f - frame);
    EXPECT_LE(*longest, 1.25f + 2 * frame);
    // Drawn across the whole range, not at one value.
    EXPECT_LT(*shortest, 0.80f);
    EXPECT_GT(*longest, 1.20f);
}

}  // namespace
