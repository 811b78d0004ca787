// The small interface helpers: short texts and round figures for large counts, particles
// played by a game's end and cleared by its reset, and textures tiled by an object's scale.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "engine/Engine.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIParticles.h"
#include "framework/GameManager.h"
#include "ui/AutoTilingTexture.h"
#include "ui/EndGameParticles.h"
#include "ui/UnitPrefix.h"

namespace {

using Brisk::UnitPrefix;
using Engine::GameObject;

// The prefix is picked from the unrounded value, and the scaled number is then rounded to two
// decimals with trailing zeros dropped. So 999999 is 999.999 thousand and reads 1000k, not 1M.
TEST(UnitPrefixTest, MetricPrefixes) {
    struct Case {
        std::int64_t value;
        const char* text;
    };
    // Halves round up: 1125 is 1.125 thousand and gives 1.13k, and 1005 gives 1.01k although 1.005
    // as a double lies just below the half. Negative values come back as plain digits, down to the
    // smallest 64-bit integer, whose negation would overflow.
    for (Case c : {Case{999, "999"}, Case{1000, "1k"}, Case{1234, "1.23k"}, Case{1500, "1.5k"},
                   Case{999999, "1000k"}, Case{2000000, "2M"}, Case{12345678, "12.35M"},
                   Case{-5000, "-5000"}, Case{0, "0"}, Case{1125, "1.13k"}, Case{1005, "1.01k"},
                   Case{1010, "1.01k"}, Case{1100, "1.1k"}, Case{3'400'000'000LL, "3.4G"},
                   Case{5'000'000'000'000LL, "5T"}, Case{7'250'000'000'000'000LL, "7.25P"},
                   Case{std::numeric_limits<std::int64_t>::max(), "9.22E"},
                   Case{std::numeric_limits<std::int64_t>::min(), "-9223372036854775808"}}) {
        EXPECT_EQ(UnitPrefix::SetMetricPrefix(c.value), c.text) << c.value;
    }
}

TEST(UnitPrefixTest, NearLongOrderKeepsTheFirstThreeOrTwoDigits) {
    struct Case {
        std::int64_t value;
        bool orderThree;
        std::int64_t expected;
    };
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    // Digits after the kept ones become zeros without rounding: 99999 keeps 999 and gives 99900,
    // and with two digits 999 gives 990. Cutting down also keeps the result for the largest 64-bit
    // value in range. Negative values, and values with no more digits than are kept, return
    // unchanged.
    for (Case c :
         {Case{999, true, 999}, Case{1234, true, 1230}, Case{99999, true, 99900},
          Case{123456789, true, 123000000},
          Case{1234567890123456789LL, true, 1230000000000000000LL}, Case{1000, true, 1000},
          Case{kMax, true, 9220000000000000000LL}, Case{-123456, true, -123456},
          Case{99, false, 99}, Case{999, false, 990}, Case{1234, false, 1200},
          Case{123456, false, 120000}, Case{1234567890123456789LL, false, 1200000000000000000LL},
          Case{100, false, 100}, Case{kMax, false, 9200000000000000000LL}, Case{-999, false, -999},
          Case{0, false, 0}}) {
        EXPECT_EQ(UnitPrefix::SetNearLongOrder(c.value, c.orderThree), c.expected)
            << c.value << (c.orderThree ? " three" : " two");
    }
}

// Puts one helper beside a scene particle system and one beside UI particles, both listening to
// the same game manager.
class EndGameParticlesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // hub() dereferences GameManager::Instance, so the manager is created before a test body
        // runs.
        GameObject::Create("GameManager")->AddComponent<Brisk::GameManager>();
        GameObject* fx = GameObject::Create("Confetti");
        system = fx->AddComponent<Engine::ParticleSystem>();
        system->rateOverTime = 50;
        system->playOnAwake = true;  // stopped by the component all the same
        // Added after the particle system, because Awake looks it up once with GetComponent and
        // would otherwise keep an empty reference.
        helper = fx->AddComponent<Brisk::EndGameParticles>();
        canvas = Engine::UI::Canvas::Create();
        ui = Engine::UI::RectTransform::Create("Sprinkles", canvas)
                 ->gameObject()
                 ->AddComponent<Engine::UI::UIParticles>();
        ui->burstCount = 10;
        uiHelper = ui->gameObject()->AddComponent<Brisk::EndGameParticles>();
        world.Step();
    }
    Brisk::GameManager& hub() { return *Brisk::GameManager::Instance; }

    Engine::World world;
    Engine::ParticleSystem* system = nullptr;
    Brisk::EndGameParticles* helper = nullptr;
    Engine::UI::Canvas* canvas = nullptr;
    Engine::UI::UIParticles* ui = nullptr;
    Brisk::EndGameParticles* uiHelper = nullptr;
};

TEST_F(EndGameParticlesTest, PlaysAfterAWinStaysQuietAfterALossAndIsEmptyAfterEveryReset) {
    EXPECT_EQ(helper->particles.get(), system);
    EXPECT_EQ(uiHelper->uiParticles.get(), ui);
    EXPECT_TRUE(helper->startOnVictory);
    EXPECT_FALSE(helper->startOnLose);
    EXPECT_FALSE(system->isPlaying()) << "stopped when created";
    EXPECT_EQ(system->particleCount(), 0);

    // The second round shows that particles stopped and cleared by a reset can be played again.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        hub().StartGame();
        hub().EndGame(true);
        // At 50 particles a second, half a second is time for about 25, so the check for more than
        // none has ample room.
        world.StepSeconds(0.5);
        EXPECT_GT(system->particleCount(), 0);
        EXPECT_GT(ui->particleCount(), 0);
        hub().ResetGame(true);
        EXPECT_EQ(system->particleCount(), 0);
        EXPECT_FALSE(system->isEmitting());
        EXPECT_EQ(ui->particleCount(), 0);
        EXPECT_FALSE(ui->isEmitting());

        hub().StartGame();
        hub().EndGame(false);
        // The same half second passes after a loss, so a count of zero means nothing was emitted,
        // not that it was too early.
        world.StepSeconds(0.5);
        EXPECT_EQ(system->particleCount(), 0);
        EXPECT_EQ(ui->particleCount(), 0);
        hub().ResetGame(false);
    }
}

TEST_F(EndGameParticlesTest, ChosenOutcomesAndADestroyedHelperHearsNothing) {
    // The flags are read when the game ends, so setting them after Awake still counts.
    helper->startOnVictory = false;
    helper->startOnLose = true;
    hub().StartGame();
    hub().EndGame(true);
    world.StepSeconds(0.3);
    EXPECT_EQ(system->particleCount(), 0);
    hub().ResetGame(true);
    hub().StartGame();
    hub().EndGame(false);
    world.StepSeconds(0.3);
    EXPECT_GT(system->particleCount(), 0);
    hub().ResetGame(false);

    // This destroys the whole Sprinkles object, so ui and uiHelper dangle from here on and must
    // not be used.
    Engine::DestroyImmediate(uiHelper->gameObject());
    hub().StartGame();
    hub().EndGame(true);  // no handler of the destroyed helper is left to run
    world.Step();
}

TEST(AutoTilingTextureTest, TilesByTheLocalScaleThenDisablesItself) {
    Engine::World world;
    auto shared = Engine::Material::Create("Stripes", Engine::Color::white());
    GameObject* wall = GameObject::Create("Wall");
    wall->transform()->SetLocalScale({4, 2, 1});
    // The renderer has to exist first: Awake runs inside AddComponent and looks for it only once.
    auto* renderer = wall->AddComponent<Engine::MeshRenderer>(
        Engine::Primitives::Get(Engine::PrimitiveType::Cube), shared);
    auto* tiling = wall->AddComponent<Brisk::AutoTilingTexture>();
    EXPECT_FALSE(tiling->enabled());
    EXPECT_EQ(renderer->sharedMaterial()->mainTextureScale(), Engine::Vector2(4, 2));
    EXPECT_NE(renderer->sharedMaterial(), shared) << "its own material instance";
    EXPECT_EQ(shared->mainTextureScale(), Engine::Vector2(1, 1));

    GameObject* bare = GameObject::Create("Bare");
    bare->transform()->SetLocalScale({3, 3, 3});
    auto* alone = bare->AddComponent<Brisk::AutoTilingTexture>();
    EXPECT_FALSE(alone->enabled());
    // The two are the transform and the tiling component, so no renderer was added on the way.
    EXPECT_EQ(bare->components().size(), 2u);
}

}  // namespace
