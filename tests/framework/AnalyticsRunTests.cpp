// A headless run from the boot scene through several games of the spine, with the game's own
// analytics client: the file it leaves in the data folder tells the run's story.
//
// The screen manager, which sends Start at a game start and Fail after a loss, is not in the
// game yet; ScreenAnalytics below sends them from the same events, as it will.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "framework/AnalyticsManager.h"
#include "framework/GameManager.h"
#include "framework/JsonlAnalyticsClient.h"
#include "framework/LevelManager.h"
#include "framework/Loader.h"
#include "framework/SaveManager.h"
#include "tests/framework/SaveTestFiles.h"

namespace {

using Brisk::GameManager;
using Brisk::SaveManager;
using Brisk::Analytics::AnalyticsManager;
using Brisk::Analytics::ProgressionStatus;

class ScreenAnalytics : public Engine::Behaviour {
public:
    void Awake() override {
        GameManager::OnGameStart.Add(this, &ScreenAnalytics::OnGameStart);
        GameManager::OnGameEnd.Add(this, &ScreenAnalytics::OnGameEnd);
    }
    void OnDestroy() override {
        GameManager::OnGameStart.Remove(this, &ScreenAnalytics::OnGameStart);
        GameManager::OnGameEnd.Remove(this, &ScreenAnalytics::OnGameEnd);
    }
    void OnGameStart() { AnalyticsManager::LevelProgressionEvent(ProgressionStatus::Start); }
    void OnGameEnd(bool success) {
        if (!success) AnalyticsManager::LevelProgressionEvent(ProgressionStatus::Fail);
    }
};

class AnalyticsRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"RunLevel1", "RunLevel2", "RunLevel3"})
            Engine::Prefab::Register(name, [](Engine::GameObject&) {});
        previousDataPath_ = Engine::Application::persistentDataPath();
        Engine::Application::SetPersistentDataPath(dir_.path().string());
        AnalyticsManager::SetClient(nullptr);  // the boot installs the game's own
    }
    void TearDown() override {
        AnalyticsManager::SetClient(nullptr);
        SaveManager::NewContainer();
        Engine::Application::SetPersistentDataPath(previousDataPath_);
    }
    save_test::TempDir dir_;
    std::string previousDataPath_;
};

// One game: start, `seconds` of play, the end, the end screen, the reset.
void Play(Engine::World& world, double seconds, bool win) {
    GameManager::Instance->StartGame();
    world.StepSeconds(seconds);
    GameManager::Instance->EndGame(win);
    world.StepFrames(30);
    GameManager::Instance->ResetGame(win);
    world.StepFrames(30);
}

TEST_F(AnalyticsRunTest, HeadlessRunLeavesInitialiseThenStartAndEndOfEachLevel) {
    Engine::World world;
    const int game = world.RegisterScene("Game", [](Engine::Scene&) {
        Engine::GameObject::Create("Hub")->AddComponent<GameManager>();
        Engine::GameObject::Create("Save")->AddComponent<SaveManager>();
        Engine::GameObject::Create("Screens")->AddComponent<ScreenAnalytics>();
        auto* container = Engine::GameObject::Create("GameContainer");
        auto* levels = Engine::GameObject::Create("Levels")->AddComponent<Brisk::LevelManager>();
        levels->gameContainer = container->transform();
        for (const char* name : {"RunLevel1", "RunLevel2", "RunLevel3"})
            levels->levelSettings.simpleLevels.push_back({Engine::Prefab::Find(name)});
    });
    world.LoadScene(Brisk::RegisterBootScene(world, game));
    world.StepFrames(60);  // the start screen
    ASSERT_TRUE(GameManager::Instance);

    Play(world, 2.5, true);   // Level1 won
    Play(world, 4.2, false);  // Level2 lost
    Play(world, 3.5, true);   // Level2 won
    Play(world, 1.5, true);   // Level3 won

    std::istringstream file(save_test::ReadBytes(dir_ / "analytics.jsonl"));
    std::vector<std::string> story;
    std::string session;
    int seq = 0;
    for (std::string text; std::getline(file, text);) {
        const nlohmann::json line = nlohmann::json::parse(text);
        if (session.empty()) session = line["session"];
        EXPECT_EQ(line["session"], session);
        EXPECT_EQ(line["seq"], ++seq);
        std::string entry = line["event"];
        if (entry == "progression")
            entry = line["status"].get<std::string>() + " " + line["id"].get<std::string>() + " " +
                    std::to_string(line["score"].get<int>());
        story.push_back(entry);
    }
    // Scores are the whole seconds since the level's Start, the end screen's frames included.
    EXPECT_EQ(story, (std::vector<std::string>{
                         "initialise",
                         "Start Level1 0",
                         "Complete Level1 2",
                         "Start Level2 0",
                         "Fail Level2 4",
                         "Start Level2 0",
                         "Complete Level2 3",
                         "Start Level3 0",
                         "Complete Level3 1",
                     }));
    EXPECT_EQ(SaveManager::saveContainer().progression.level, 4);
}

}  // namespace
