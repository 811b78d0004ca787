// Whole games in the game scene, headless: the bot wins a simple level through the real input
// path and taps on to the next level; without the bot the enemies walk in and the game is lost;
// the same seed plays the same game.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "engine/Engine.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "framework/GameManager.h"
#include "framework/LevelManager.h"
#include "framework/SaveManager.h"
#include "gameplay/Autoplay.h"
#include "gameplay/Enemy.h"
#include "gameplay/Level.h"
#include "gameplay/ShooterPlayer.h"
#include "gameplay/ShooterScene.h"
#include "gameplay/SimpleProjectile.h"
#include "tests/framework/SaveTestFiles.h"
#include "tests/gameplay/ShooterGameFixture.h"

namespace ShooterTest {
namespace {

// The game scene in a world of its own, its save in a folder of its own.
class GameRun {
public:
    explicit GameRun(const ShooterSceneOptions& options, const std::string& dataDir) {
        Random::InitState(42);
        Screen::Reset();
        Application::SetPersistentDataPath(dataDir);
        world.RegisterScene("Game", [options](Scene& s) { BuildShooterScene(s, options); });
        world.LoadScene(0);
        recorder = GameObject::Create("Recorder")->AddComponent<GameEventRecorder>();
    }
    Autoplay* bot() const { return FindObjectOfType<Autoplay>(); }
    std::string LevelBuilt() const {
        Transform* c = Brisk::LevelManager::Instance->gameContainer.get();
        return c->childCount() == 1 ? c->GetChild(0)->gameObject()->name : "";
    }
    bool StepUntil(const std::function<bool()>& done, double seconds) {
        int frames = static_cast<int>(seconds / world.frameSeconds) + 1;
        for (int i = 0; i < frames && !done(); ++i) world.Step();
        return done();
    }
    // A digest of where everything of the level is, to compare two runs.
    std::uint64_t StateHash() const {
        std::uint64_t h = 1469598103934665603ull;
        auto mix = [&](float v) {
            h ^= static_cast<std::uint64_t>(std::llround(static_cast<double>(v) * 1000.0));
            h *= 1099511628211ull;
        };
        Brisk::LevelManager::Instance->gameContainer->gameObject()->VisitSubtree(
            true, [&](const GameObject& go) {
                Vector3 p = go.transform()->position();
                mix(p.x), mix(p.y), mix(p.z);
                return true;
            });
        return h;
    }

    World world;
    GameEventRecorder* recorder = nullptr;
    LogCapture quiet;  // haptics and level messages
};

class ShooterGameTest : public ::testing::Test {
protected:
    ShooterGameTest() : previous_(Application::persistentDataPath()) {}
    ~ShooterGameTest() override { Application::SetPersistentDataPath(previous_); }

    static ShooterSceneOptions Options(bool autoplay) {
        ShooterSceneOptions o;
        o.autoplay = autoplay;
        o.catalogue = BuiltInCatalogue();
        return o;
    }

    save_test::TempDir dir_;
    std::string previous_;
};

TEST_F(ShooterGameTest, BotWinsTheFirstLevelAndTapsOnToTheNext) {
    ShooterSceneOptions o = Options(true);
    o.autoStartDelay = -1;  // only the bot's tap starts the game
    GameRun run(o, dir_.path().string());
    run.world.Step();
    EXPECT_EQ(run.LevelBuilt(), "BuiltInLevel1");
    ASSERT_TRUE(run.StepUntil([&] { return run.bot()->gamesPlayed == 1; }, 90.0));
    EXPECT_EQ(run.recorder->Names(), (std::vector<std::string>{"start", "win"}));
    EXPECT_GT(run.bot()->throws, 0);
    EXPECT_EQ(Brisk::SaveManager::saveContainer().progression.level, 2);
    // Every projectile came through the touch path, one per release.
    EXPECT_EQ(static_cast<int>(Brisk::LevelManager::Instance->gameContainer->gameObject()
                                   ->GetComponentsInChildren<SimpleProjectile>(true)
                                   .size()),
              run.bot()->throws);

    ASSERT_TRUE(run.StepUntil([&] { return run.recorder->entries.size() >= 3; }, 10.0));
    EXPECT_EQ(run.recorder->entries[2].what, "reset");
    EXPECT_EQ(run.LevelBuilt(), "BuiltInLevel2");
    ASSERT_TRUE(run.StepUntil([&] { return run.recorder->entries.size() >= 4; }, 10.0));
    EXPECT_EQ(run.recorder->entries[3].what, "start");
}

TEST_F(ShooterGameTest, WithoutTheBotTheEnemiesWalkInAndTheGameIsLost) {
    ShooterSceneOptions o = Options(false);
    o.autoStartDelay = 0.5f;
    GameRun run(o, dir_.path().string());
    ASSERT_TRUE(run.StepUntil([&] { return run.recorder->entries.size() >= 2; }, 60.0));
    EXPECT_EQ(run.recorder->Names(), (std::vector<std::string>{"start", "loss"}));
    EXPECT_TRUE(ShooterPlayer::Instance->isDefeated);
    // Someone stands within reach of the thrower.
    Vector3 at = ShooterPlayer::Instance->transform()->position();
    bool inReach = false;
    for (Enemy* e : FindObjectsOfType<Enemy>())
        inReach |= Vector3::Distance(e->transform()->position(), at) < e->attackDistance;
    EXPECT_TRUE(inReach);

    float eye = Camera::main()->transform()->position().y;
    run.world.StepSeconds(4.5);
    EXPECT_LT(Camera::main()->transform()->position().y, eye - 1.0f);
    EXPECT_EQ(Brisk::SaveManager::saveContainer().progression.level, 1);

    // A tap resets to the same level, with a fresh level object.
    Ref<Level> lost = Level::Instance;
    auto* script = dynamic_cast<TouchScript*>(TouchInput::Of(&run.world)->source());
    ASSERT_NE(script, nullptr);
    script->Down(3, {540, 960});
    run.world.Step();
    script->Up(3, {540, 960});
    run.world.Step();
    EXPECT_EQ(run.recorder->entries.back().what, "reset");
    EXPECT_EQ(run.LevelBuilt(), "BuiltInLevel1");
    EXPECT_EQ(lost.get(), nullptr);
    EXPECT_NE(Level::Instance.get(), nullptr);
}

TEST_F(ShooterGameTest, SameSeedPlaysTheSameGame) {
    auto play = [&](const std::string& sub) {
        std::string folder = dir_ / sub;
        std::filesystem::create_directories(folder);
        GameRun run(Options(true), folder);
        run.StepUntil([&] { return run.bot()->gamesPlayed == 1; }, 90.0);
        return std::make_tuple(Time::frameCount(), run.bot()->throws, run.StateHash());
    };
    auto first = play("a");
    auto second = play("b");
    EXPECT_EQ(first, second);
}

}  // namespace
}  // namespace ShooterTest
