// The console over the real game, driven by touches the way a tester's fingers (or a touch
// script) drive it: closed it takes no tap but on its corner button; three taps there open
// it; the time scale slider of its panel changes how fast the game runs; closing gives every
// tap back to the game.
#include <gtest/gtest.h>

#include "console/DebuggableSliderGUI.h"
#include "engine/ui/EventSystem.h"
#include "framework/AnalyticsManager.h"
#include "gameplay/Autoplay.h"
#include "tests/console/ConsoleFixture.h"
#include "tests/framework/SaveTestFiles.h"
#include "ui/GameInterface.h"
#include "ui/GameScene.h"
#include "ui/UIManager.h"

namespace ConsoleTesting {
namespace {

using Engine::Vector2;

DebuggableSliderGUI* Widget(OrvaConsole* console, const std::string& group,
                            const std::string& name) {
    for (auto* w : console->gameObject()->GetComponentsInChildren<DebuggableSliderGUI>(true))
        if (w->Group() == group && w->Property().propertyName == name) return w;
    return nullptr;
}

class ConsoleGameTest : public ::testing::Test {
protected:
    ConsoleGameTest() : previous_(Engine::Application::persistentDataPath()) {}
    ~ConsoleGameTest() override {
        Brisk::Analytics::AnalyticsManager::SetClient(nullptr);
        Engine::Application::SetPersistentDataPath(previous_);
        Engine::Screen::Reset();
        Engine::Time::SetTimeScale(1);
        DebugConsole::Clear();
    }

    void Boot(bool autoplay = false) {
        Engine::Random::InitState(7);
        Engine::Screen::Reset();
        Engine::Application::SetPersistentDataPath(dir.path().string());
        DebugConsole::Clear();
        auto script = std::make_unique<Engine::TouchScript>();
        installed = script.get();
        Engine::TouchInput::Install(world, std::move(script));
        ShooterSceneOptions options;
        options.autoplay = autoplay;
        Brisk::RegisterGameScenes(world, options, Brisk::InterfaceSettingsFromContent());
        world.LoadScene(0);
        OrvaConsoleTemplate::Register();
        console = ConsoleBootStrap::OnRuntimeMethodLoad(false);
        ASSERT_NE(console, nullptr);
        for (int i = 0; i < 600 && !Brisk::UIManager::Instance; ++i) world.Step();
        ASSERT_TRUE(Brisk::UIManager::Instance);
        world.StepFrames(5);
    }

    Engine::TouchScript* Touches() {
        return dynamic_cast<Engine::TouchScript*>(Engine::TouchInput::Of(&world)->source());
    }
    void Tap(Vector2 pixel, int finger = 0) {
        Touches()->Down(finger, pixel);
        world.Step();
        Touches()->Up(finger, pixel);
        world.Step();
    }
    static Vector2 PixelOf(Engine::UI::RectTransform* rt, Vector2 at = {0.5f, 0.5f}) {
        const Engine::Rect r = rt->worldRect();
        return Engine::UI::Canvas::CanvasToScreenPoint(
            {r.x + r.width * at.x, r.y + r.height * at.y});
    }
    // Whether the topmost widget at `pixel` belongs to the console, and whether it is the
    // summoning button.
    std::pair<bool, bool> ConsoleAt(Vector2 pixel) {
        auto* canvases = Engine::UI::CanvasSystem::Of(&world);
        Engine::UI::Graphic* hit =
            canvases->Raycast(Engine::UI::Canvas::ScreenToCanvasPoint(pixel));
        if (!hit) return {false, false};
        bool inConsole = false, onButton = false;
        for (Engine::Transform* t = hit->transform(); t; t = t->parent()) {
            if (t->gameObject()->GetComponent<Activator>()) onButton = true;
            if (t->gameObject() == console->gameObject()) inConsole = true;
        }
        return {inConsole, onButton};
    }
    // Every 60 pixels of the screen: closed, only the summoning button is the console's.
    void ExpectOnlyTheButtonTakesPointers() {
        int buttonHits = 0;
        for (int y = 30; y < Engine::Screen::height(); y += 60)
            for (int x = 30; x < Engine::Screen::width(); x += 60) {
                auto [inConsole, onButton] = ConsoleAt({float(x), float(y)});
                EXPECT_EQ(inConsole, onButton) << x << "," << y;
                buttonHits += onButton;
            }
        EXPECT_GT(buttonHits, 0);
    }

    ::save_test::TempDir dir;
    std::string previous_;
    Engine::TouchScript* installed = nullptr;  // the touch source installed before the game
    Engine::World world;
    OrvaConsole* console = nullptr;
};

TEST_F(ConsoleGameTest, TapsSummonTheConsoleWhoseSliderSetsTheGameSpeed) {
    Boot();
    ExpectOnlyTheButtonTakesPointers();
    Activator* button = console->gameObject()->GetComponentInChildren<Activator>();
    const Vector2 corner = PixelOf(Engine::UI::RectTransform::Of(button->gameObject()));
    // Two taps do nothing; the third within a second opens the console.
    Tap(corner);
    Tap(corner);
    EXPECT_FALSE(OrvaConsole::IsOpen());
    Tap(corner);
    ASSERT_TRUE(OrvaConsole::IsOpen());
    world.Step();

    auto* slider = Widget(console, "Game", "TimeScale");
    ASSERT_NE(slider, nullptr);
    ASSERT_TRUE(slider->gameObject()->activeInHierarchy());
    // A press at three quarters of the track: 0..2 gives 1.5.
    auto* track = Engine::UI::RectTransform::Of(
        slider->slider->handleRect->transform()->parent()->gameObject());
    Tap(PixelOf(track, {0.75f, 0.5f}));
    EXPECT_NEAR(Engine::Time::timeScale(), 1.5f, 0.01f);
    EXPECT_EQ(slider->valueText->text.substr(0, 3), "1.5");

    const float time0 = Engine::Time::time(), unscaled0 = Engine::Time::unscaledTime();
    world.StepFrames(60);
    const float ratio = (Engine::Time::time() - time0) / (Engine::Time::unscaledTime() - unscaled0);
    EXPECT_NEAR(ratio, Engine::Time::timeScale(), 0.01f);

    // The close button gives every tap back to the game.
    Engine::UI::RectTransform* header = nullptr;
    for (auto* rt :
         console->consoleRoot->gameObject()->GetComponentsInChildren<Engine::UI::RectTransform>())
        if (rt->gameObject()->name == "Close") header = rt;
    ASSERT_NE(header, nullptr);
    Tap(PixelOf(header));
    EXPECT_FALSE(OrvaConsole::IsOpen());
    ExpectOnlyTheButtonTakesPointers();
    EXPECT_NEAR(Engine::Time::timeScale(), 1.5f, 0.01f);  // the setting stays
}

// A tester's script and the bot share the touch source: the script's finger summons the
// console and pins the performance overlay while the bot goes on playing under it.
TEST_F(ConsoleGameTest, AScriptDrivesTheConsoleWhileTheBotPlays) {
    Boot(/*autoplay=*/true);
    ASSERT_EQ(Touches(), installed);  // the scene kept the script for the bot to push into
    auto* bot = Engine::FindObjectOfType<Autoplay>();
    ASSERT_NE(bot, nullptr);
    world.StepSeconds(3.0);
    const int throwsBefore = bot->throws;
    EXPECT_GT(throwsBefore, 0);

    Activator* button = console->gameObject()->GetComponentInChildren<Activator>();
    const Vector2 corner = PixelOf(Engine::UI::RectTransform::Of(button->gameObject()));
    for (int i = 0; i < 3; ++i) Tap(corner, 5);
    ASSERT_TRUE(OrvaConsole::IsOpen());
    auto* performance = [&]() -> PerformanceModule* {
        for (auto& m : console->modules)
            if (auto* p = dynamic_cast<PerformanceModule*>(m.get())) return p;
        return nullptr;
    }();
    ASSERT_NE(performance, nullptr);
    console->LinkOf(performance)->toggle->SetIsOn(true);
    Tap(PixelOf(Engine::UI::RectTransform::Of(console->modulePinToggle->gameObject()),
                {0.1f, 0.5f}),
        5);
    ASSERT_TRUE(performance->KeepInGame);
    console->SetIsOpen(false);
    EXPECT_TRUE(performance->IsVisible());
    // The bot collects its reward, starts the next game and throws again through the overlay.
    world.StepSeconds(12.0);
    EXPECT_GT(bot->throws, throwsBefore);
    EXPECT_GE(bot->gamesPlayed, 2);
}

}  // namespace
}  // namespace ConsoleTesting
