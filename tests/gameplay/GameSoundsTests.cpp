// The shooter is heard: a throw, counted body hits, a head hit and a kill, and the end of the
// game each play their shipped clip through the sound manager, in the order they happen; with
// sounds off nothing plays.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "framework/SoundManager.h"
#include "gameplay/GameSounds.h"
#include "tests/gameplay/EnemyFixture.h"

namespace GameplayTest {
namespace {

class GameSoundsTest : public EnemyFixture {
protected:
    GameSoundsTest() {
        AudioBackend::SetCurrent(nullptr);
        auto* sounds = GameObject::Create("SoundManager")->AddComponent<Brisk::SoundManager>();
        sounds->soundSettings = Brisk::SoundSettings::FromContent();
        GameObject::Create("GameSounds")->AddComponent<GameSounds>();
    }
    static std::vector<std::string> Played() {
        std::vector<std::string> out;
        for (const auto& p : RecordingAudioBackend::current()->plays()) out.push_back(p.clip);
        return out;
    }
    // A projectile moved into the enemy's body, and time for the clip to be allowed again.
    void BodyHit() {
        SimpleProjectile* p = InertProjectile({0, 5, 0});
        world.Step();
        MoveTo(p, {0, 1.0f, 8});
        world.StepSeconds(0.3);
    }
};

TEST_F(GameSoundsTest, ThrowsHitsKillsAndTheEndAreHeardInOrder) {
    Enemy* enemy = SpawnEnemy({0, 0, 8});
    world.Step();
    thrower->canShoot = true;
    thrower->Controller_OnTouchRelease({0.5f, 0.5f});
    world.StepSeconds(0.3);
    BodyHit();
    BodyHit();
    BodyHit();
    EXPECT_TRUE(enemy->defeated);  // the level's only enemy: the game is won
    EXPECT_EQ(Played(), (std::vector<std::string>{"throw", "hit", "hit", "kill", "win"}));
}

TEST_F(GameSoundsTest, AHeadHitPopsBeforeTheKillAndALossIsHeard) {
    SpawnEnemy({0, 0, 8});
    SpawnEnemy({4, 0, 12});  // still standing when the game is lost
    world.Step();
    SimpleProjectile* p = Throw({0, 1.72f, 0.5f}, {0, 1.72f, 8});
    ASSERT_TRUE(StepUntil([&] { return !p->enabled(); }, 2.0));
    world.StepSeconds(0.3);
    hub->EndGame(false);
    // The enemy counts the projectile hanging in its head too, but that is the head's hit: no
    // body hit is heard over the pop.
    EXPECT_EQ(Played(), (std::vector<std::string>{"headhit", "kill", "lose"}));
}

TEST_F(GameSoundsTest, SoundsOffPlaysNothing) {
    Brisk::SaveManager::saveContainer().settings.isSoundsOn = false;
    SpawnEnemy({0, 0, 8});
    world.Step();
    thrower->canShoot = true;
    thrower->Controller_OnTouchRelease({0.5f, 0.5f});
    BodyHit();
    hub->EndGame(true);
    EXPECT_TRUE(Played().empty());
}

}  // namespace
}  // namespace GameplayTest
