// Whole games on the real catalogue (content/levels/catalogue.json), headless with the bot and
// a fixed seed: it wins levels 1 to 3 in order, and the save file on disk then reads level 4.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/platform/Screen.h"
#include "framework/LevelManager.h"
#include "framework/SaveContainer.h"
#include "framework/SaveManager.h"
#include "gameplay/Autoplay.h"
#include "gameplay/ShooterScene.h"
#include "tests/framework/SaveTestFiles.h"
#include "tests/gameplay/ShooterGameFixture.h"

namespace ShooterTest {
namespace {

// Plays three games in one scene on the shipped levels, with only the bot's taps as input, and
// checks progress three ways: the level names built, the recorded events and the saved level
// number. The fixture remembers the data path before the test points it at a temporary folder, and
// puts it back before that folder object is destroyed.
class ShooterCatalogueTest : public ::testing::Test {
protected:
    ShooterCatalogueTest() : previous_(Application::persistentDataPath()) {}
    ~ShooterCatalogueTest() override { Application::SetPersistentDataPath(previous_); }

    save_test::TempDir dir_;
    std::string previous_;
};

TEST_F(ShooterCatalogueTest, BotWinsTheFirstThreeLevelsAndTheSaveReadsLevelFour) {
    Random::InitState(42);
    Screen::Reset();
    Application::SetPersistentDataPath(dir_.path().string());
    ShooterSceneOptions options;
    options.autoplay = true;
    options.autoplaySeed = 1;
    options.autoStartDelay = -1;  // only the bot's taps start games
    options.catalogueFile = "levels/catalogue.json";

    World world;
    LogCapture quiet;
    world.RegisterScene("Game", [options](Scene& s) { BuildShooterScene(s, options); });
    world.LoadScene(0);
    auto* recorder = GameObject::Create("Recorder")->AddComponent<GameEventRecorder>();
    world.Step();

    // Gives an empty name unless the container holds exactly one child, so a missing or doubled
    // level shows up as a mismatch in the list of levels played.
    auto levelBuilt = [] {
        Transform* c = Brisk::LevelManager::Instance->gameContainer.get();
        return c->childCount() == 1 ? c->GetChild(0)->gameObject()->name : std::string();
    };
    // Counts simulated time, not wall time. The extra frame makes up for the truncating cast, and
    // the condition is checked before each step and once more at the end.
    auto stepUntil = [&](const std::function<bool()>& done, double seconds) {
        const int frames = static_cast<int>(seconds / world.frameSeconds) + 1;
        for (int i = 0; i < frames && !done(); ++i) world.Step();
        return done();
    };
    Autoplay* bot = FindObjectOfType<Autoplay>();
    ASSERT_NE(bot, nullptr);

    std::vector<std::string> played;
    for (int game = 1; game <= 3; ++game) {
        played.push_back(levelBuilt());
        ASSERT_TRUE(stepUntil([&] { return bot->gamesPlayed == game; }, 240.0))
            << "game " << game << " on " << played.back();
        // Wins add up over the games, so equality with the game number means none was lost so far.
        ASSERT_EQ(bot->wins, game) << "lost " << played.back();
        EXPECT_EQ(Brisk::SaveManager::saveContainer().progression.level, game + 1);
        // No reset is awaited after the third win, which is why the expected events end on "win".
        if (game < 3) {
            // The bot's reset tap builds the next level.
            const std::size_t heard = recorder->entries.size();
            ASSERT_TRUE(stepUntil([&] { return recorder->entries.size() > heard; }, 10.0));
            EXPECT_EQ(recorder->entries.back().what, "reset");
        }
    }
    EXPECT_EQ(played, (std::vector<std::string>{"Level01", "Level02", "Level03"}));
    EXPECT_EQ(recorder->Names(), (std::vector<std::string>{"start", "win", "reset", "start", "win",
                                                           "reset", "start", "win"}));

    const std::string file = (dir_.path() / std::string(Brisk::SaveManager::filename)).string();
    std::string error;
    // Reads the file back from disk, independently of the in-memory container checked in the loop.
    std::optional<Brisk::SaveContainer> saved = Brisk::SaveContainer::Load(file, &error);
    ASSERT_TRUE(saved.has_value()) << error;
    EXPECT_EQ(saved->progression.level, 4);
}

}  // namespace
}  // namespace ShooterTest
