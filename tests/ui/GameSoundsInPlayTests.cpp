// The whole game heard, headless, through the recording audio backend: a game the bot plays
// from the start button to the collect button plays the button, throw, kill and win clips and
// the coins' flight and count, in the order a player hears them first; with sounds off in the
// record it plays nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/platform/Screen.h"
#include "framework/GameManager.h"
#include "framework/SaveContainer.h"
#include "gameplay/ShooterScene.h"
#include "tests/framework/SaveTestFiles.h"
#include "ui/GameInterface.h"
#include "ui/GameScene.h"
#include "ui/UIManager.h"

namespace {

using namespace Engine;

class GameSoundsInPlayTest : public ::testing::TestWithParam<bool> {
protected:
    GameSoundsInPlayTest() : previous_(Application::persistentDataPath()) {}
    ~GameSoundsInPlayTest() override {
        Application::SetPersistentDataPath(previous_);
        Screen::Reset();
    }
    // The clips played, each name once, in the order they were first heard.
    static std::vector<std::string> FirstHeard() {
        std::vector<std::string> out;
        for (const auto& p : RecordingAudioBackend::current()->plays())
            if (std::find(out.begin(), out.end(), p.clip) == out.end()) out.push_back(p.clip);
        return out;
    }

    save_test::TempDir dir;
    LogCapture log;
    World world;

private:
    std::string previous_;
};

TEST_P(GameSoundsInPlayTest, AGameIsHeardFromTheStartToTheCoinsUnlessSoundsAreOff) {
    const bool soundsOn = GetParam();
    AudioBackend::SetCurrent(nullptr);
    Random::InitState(7);
    Screen::Reset();
    Application::SetPersistentDataPath(dir.path().string());
    Brisk::SaveContainer record;
    record.settings.isSoundsOn = soundsOn;
    ASSERT_TRUE(record.Save(dir / "Save.s"));

    ShooterSceneOptions options;
    options.autoplay = true;
    options.autoplaySeed = 3;
    options.catalogue = BuiltInCatalogue();
    Brisk::RegisterGameScenes(world, options, Brisk::InterfaceSettingsFromContent());
    world.LoadScene(0);
    int ends = 0, resets = 0;
    struct Counter : Behaviour {
        int* ends = nullptr;
        int* resets = nullptr;
        void Ended(bool) { ++*ends; }
        void Reset(bool) { ++*resets; }
        void OnDestroy() override {
            Brisk::GameManager::OnGameEnd.Remove(this, &Counter::Ended);
            Brisk::GameManager::OnGameReset.Remove(this, &Counter::Reset);
        }
    };
    const int frames = static_cast<int>(120.0 / world.frameSeconds);
    Counter* counter = nullptr;
    for (int i = 0; i < frames && resets == 0; ++i) {
        world.Step();
        if (!counter && Brisk::UIManager::Instance) {
            counter = GameObject::Create("Counter")->AddComponent<Counter>();
            counter->ends = &ends;
            counter->resets = &resets;
            Brisk::GameManager::OnGameEnd.Add(counter, &Counter::Ended);
            Brisk::GameManager::OnGameReset.Add(counter, &Counter::Reset);
        }
    }
    ASSERT_EQ(resets, 1) << "the bot did not play a game through to the collect";
    ASSERT_EQ(ends, 1);
    world.StepSeconds(1.0);

    if (!soundsOn) {
        EXPECT_TRUE(RecordingAudioBackend::current()->plays().empty());
        return;
    }
    const std::vector<std::string> heard = FirstHeard();
    // Start button, throws, the kills (the last one a win), then the collect: the count ticks
    // and the coins take off together.
    const std::vector<std::string> wanted{"button", "throw", "kill", "win", "coin"};
    std::size_t at = 0;
    for (const std::string& clip : heard)
        if (at < wanted.size() && clip == wanted[at]) ++at;
    EXPECT_EQ(at, wanted.size()) << ::testing::PrintToString(heard);
    EXPECT_EQ(heard.back() == "coinflight" || heard.back() == "coin", true)
        << ::testing::PrintToString(heard);
    EXPECT_NE(std::find(heard.begin(), heard.end(), "coinflight"), heard.end());
    // The collect button clicks before the coins go.
    const auto& plays = RecordingAudioBackend::current()->plays();
    auto win =
        std::find_if(plays.begin(), plays.end(), [](const auto& p) { return p.clip == "win"; });
    auto coin =
        std::find_if(plays.begin(), plays.end(), [](const auto& p) { return p.clip == "coin"; });
    ASSERT_LT(win, coin);
    EXPECT_EQ(std::count_if(win, coin, [](const auto& p) { return p.clip == "button"; }), 1);
}

INSTANTIATE_TEST_SUITE_P(Sounds, GameSoundsInPlayTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "On" : "Off"; });

}  // namespace
