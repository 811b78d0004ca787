// A recorded throw at the first enemy's head on the shipped first level, replayed at 540x960
// through the whole game (screens, touch path, thrower, projectile, enemy): whichever height of
// the head it is aimed at, the enemy falls and the level is won.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/platform/Screen.h"
#include "engine/platform/TouchInput.h"
#include "engine/platform/TouchScript.h"
#include "framework/GameManager.h"
#include "gameplay/Enemy.h"
#include "tests/framework/SaveTestFiles.h"
#include "ui/GameInterface.h"
#include "ui/GameScene.h"

namespace {

using namespace Engine;

class Outcomes : public Behaviour {
public:
    std::vector<bool> ends;
    void Awake() override { Brisk::GameManager::OnGameEnd.Add(this, &Outcomes::Ended); }
    void OnDestroy() override { Brisk::GameManager::OnGameEnd.Remove(this, &Outcomes::Ended); }

private:
    void Ended(bool success) { ends.push_back(success); }
};

class HeadHitReplayTest : public ::testing::TestWithParam<int> {
protected:
    HeadHitReplayTest() : previous_(Application::persistentDataPath()) {}
    ~HeadHitReplayTest() override {
        Application::SetPersistentDataPath(previous_);
        Screen::Reset();
    }

    save_test::TempDir dir;
    LogCapture log;
    World world;

private:
    std::string previous_;
};

TEST_P(HeadHitReplayTest, AThrowAtTheHeadOfTheFirstEnemyKillsIt) {
    Random::InitState(1);
    Screen::Reset();
    Screen::SetResolution(540, 960);
    Application::SetPersistentDataPath(dir.path().string());
    // A tap on the start screen, then a finger that drags up to the head and lifts there.
    const std::string y = std::to_string(GetParam());
    const std::string text =
        "30 down 0 0.5n 0.5n\n31 up 0 0.5n 0.5n\n90 down 0 270 350\n"
        "102 move 0 270 " +
        y + "\n104 up 0 270 " + y + "\n";
    std::string error;
    TouchInput::Install(
        world, std::make_unique<TouchScript>(TouchScript::FromText(text, "replay", &error)));
    ASSERT_EQ(error, "");
    ShooterSceneOptions options;
    Brisk::RegisterGameScenes(world, options, Brisk::InterfaceSettingsFromContent());
    world.LoadScene(0);
    Outcomes* outcomes = nullptr;
    world.StepFrames(20);
    outcomes = GameObject::Create("Outcomes")->AddComponent<Outcomes>();

    world.StepFrames(220 - 20);
    std::vector<Enemy*> enemies = FindObjectsOfType<Enemy>();
    ASSERT_FALSE(enemies.empty());
    int down = 0;
    for (Enemy* e : enemies) down += e->defeated;
    EXPECT_EQ(down, 1) << "aimed at y " << y;
    world.StepFrames(600);
    ASSERT_FALSE(outcomes->ends.empty());
    EXPECT_TRUE(outcomes->ends[0]) << "aimed at y " << y;
}

// 585 is the height that used to leave the projectile in the head of an enemy walking on; 598
// is near the crown of the first enemy's seeded look (605 passes over it).
INSTANTIATE_TEST_SUITE_P(AimHeights, HeadHitReplayTest, ::testing::Values(552, 566, 585, 598));

}  // namespace
