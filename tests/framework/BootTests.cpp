// Boot: the build and game settings records, the loader's one-time start-up, the loading
// overlay's short life, and the boot scene that hands over to the game scene.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/Engine.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Services.h"
#include "engine/platform/TouchInput.h"
#include "engine/platform/TouchScript.h"
#include "engine/render/Canvas2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/AdsManager.h"
#include "framework/AnalyticsManager.h"
#include "framework/BuildSettings.h"
#include "framework/GameSettings.h"
#include "framework/LanguageManager.h"
#include "framework/Loader.h"
#include "framework/LoaderCanvas.h"
#include "framework/RecordingAnalyticsClient.h"
#include "framework/SDKsManager.h"
#include "framework/SoundManager.h"
#include "tests/framework/SaveTestFiles.h"

namespace {

using Brisk::BuildSettings;
using Brisk::eTutoOnScreen;
using Brisk::GameSettings;
using Brisk::Loader;
using Brisk::Analytics::AnalyticsManager;
using nlohmann::json;

// Counts initialisations, since the recorder only remembers that there was one.
class CountingClient : public Brisk::Analytics::RecordingAnalyticsClient {
public:
    // Counts first, then forwards to the recorder, so whatever the recorder keeps about
    // initialisation and events still works for the tests that read it.
    void Initialize() override {
        ++initialisations;
        RecordingAnalyticsClient::Initialize();
    }
    int initialisations = 0;
};

// Both the analytics client and the target frame rate are process-wide, so they are set before and
// put back after each test. The framework builds a new fixture for each test, so the count starts
// from zero every time.
class BootTest : public ::testing::Test {
protected:
    void SetUp() override {
        AnalyticsManager::SetClient(client);
        // Starting from -1 means that a 45 or 60 read later can only have been set by the code
        // under test.
        Engine::Application::SetTargetFrameRate(-1);
    }
    void TearDown() override {
        // Detaches the client from the static manager, so that a later test does not report to
        // this one's.
        AnalyticsManager::SetClient(nullptr);
        Engine::Application::SetTargetFrameRate(-1);
    }
    // Shared with the manager; the fixture keeps its own reference so a test can read the count at
    // any point.
    std::shared_ptr<CountingClient> client = std::make_shared<CountingClient>();
};

TEST(BuildSettingsTest, ShippedRecordNamesTheGame) {
    Engine::LogCapture log;
    const BuildSettings s = BuildSettings::FromContent();
    // The streamed message is evaluated only when the expectation fails, so front() is not reached
    // on an empty log.
    EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().message;
    EXPECT_EQ(s.gameName, "Brisk Thrower");
    EXPECT_EQ(s.companyName, "Brisk Games");
    EXPECT_EQ(s.bundleID, "com.briskgames.thrower");
    EXPECT_EQ(s.targetFPS, 60);
    EXPECT_EQ(s.storeURL, "market://details?id=com.briskgames.thrower");
}

// The rate button's link: authored, or else the store page of the package, never one the
// platform would refuse.
TEST(BuildSettingsTest, StoreLinkIsAuthoredOrThePackagesStorePage) {
    struct Case {
        json document;
        std::string storeURL;
        std::string warning;  // empty: none expected
    };
    // A braced text and value pair becomes a JSON object member; the empty document is spelt
    // json::object() because bare braces would give null. A refused link falls back to the page of
    // whichever package is in force: the document's own when it has a bundleID, otherwise the
    // default one, as in the row whose link contains a space.
    const Case cases[] = {
        {json::object(), "market://details?id=com.Tallow.GameName", ""},
        {{{"bundleID", "com.acme.darts"}}, "market://details?id=com.acme.darts", ""},
        {{{"bundleID", "com.acme.darts"}, {"storeURL", "https://play.example.com/x?id=1"}},
         "https://play.example.com/x?id=1",
         ""},
        {{{"bundleID", "com.acme.darts"}, {"storeURL", "file:///etc/passwd"}},
         "market://details?id=com.acme.darts",
         "b.json: storeURL: not a web or store link"},
        {{{"storeURL", "market://details?id=a b"}},
         "market://details?id=com.Tallow.GameName",
         "b.json: storeURL: not a web or store link"},
        {{{"storeURL", 7}},
         "market://details?id=com.Tallow.GameName",
         "b.json: storeURL: expected a text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.document.dump());
        // A new capture for each case, so the counts below cover that case's warnings only.
        Engine::LogCapture log;
        const BuildSettings s = BuildSettings::FromJson(c.document, "b.json");
        EXPECT_EQ(s.storeURL, c.storeURL);
        // Checked for the fallback links too, since those are built from the bundle identifier and
        // must also be openable.
        EXPECT_TRUE(Engine::Services::IsOpenableURL(s.storeURL));
        // An exact count: a refused link warns once, and a missing one falls back silently.
        EXPECT_EQ(log.Count(Engine::LogType::Warning), c.warning.empty() ? 0 : 1);
        if (!c.warning.empty()) {
            EXPECT_TRUE(log.Contains(Engine::LogType::Warning, c.warning));
        }
    }
}

TEST(BuildSettingsTest, BadValuesWarnWithFileAndFieldAndKeepDefaults) {
    struct Case {
        json document;
        std::string warning;  // empty: none expected
        int targetFPS;
        std::string gameName;
    };
    // For the frame rate, -1 and positive whole numbers pass, while 0, 29.5 and a text are refused
    // and leave 60. A null gameIcon is accepted without a warning. Keys are case-sensitive:
    // targetFps counts as unknown, so its 30 is not applied.
    const Case cases[] = {
        {json::object(), "", 60, "Write Name Here"},
        {{{"targetFPS", 30}, {"gameName", "X"}}, "", 30, "X"},
        {{{"targetFPS", -1}}, "", -1, "Write Name Here"},  // as fast as the platform allows
        {{{"targetFPS", 0}}, "b.json: targetFPS: expected a whole number", 60, "Write Name Here"},
        {{{"targetFPS", 29.5}}, "b.json: targetFPS", 60, "Write Name Here"},
        {{{"targetFPS", "fast"}}, "b.json: targetFPS", 60, "Write Name Here"},
        {{{"gameName", 5}}, "b.json: gameName: expected a text", 60, "Write Name Here"},
        {{{"gameIcon", nullptr}}, "", 60, "Write Name Here"},
        {{{"targetFps", 30}}, "b.json: targetFps: unknown key", 60, "Write Name Here"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.document.dump());
        Engine::LogCapture log;
        const BuildSettings s = BuildSettings::FromJson(c.document, "b.json");
        // Both fields are checked in every case, so a bad value in one must not disturb the other.
        EXPECT_EQ(s.targetFPS, c.targetFPS);
        EXPECT_EQ(s.gameName, c.gameName);
        if (c.warning.empty()) {
            EXPECT_EQ(log.Count(Engine::LogType::Warning), 0);
        } else {
            EXPECT_EQ(log.Count(Engine::LogType::Warning), 1);
            EXPECT_TRUE(log.Contains(Engine::LogType::Warning, c.warning));
        }
    }
}

TEST(BuildSettingsTest, MissingOrBrokenFileGivesDefaults) {
    save_test::TempDir dir;
    save_test::WriteBytes(dir / "broken.json", "{ \"targetFPS\": ");
    save_test::WriteBytes(dir / "list.json", "[1, 2]");
    // Three ways to fail: a file that was not written, one cut off in the middle of a value, and
    // one that is valid JSON but a list instead of an object.
    for (const std::string& path : {dir / "absent.json", dir / "broken.json", dir / "list.json"}) {
        SCOPED_TRACE(path);
        Engine::LogCapture log;
        const BuildSettings s = BuildSettings::FromFile(path);
        EXPECT_EQ(s.targetFPS, 60);
        // The default company name differs from the shipped one, so this also shows that a failed
        // read does not fall back to the shipped record.
        EXPECT_EQ(s.companyName, "Tallow Games");
        EXPECT_EQ(log.Count(Engine::LogType::Warning), 1);
        EXPECT_TRUE(log.Contains(Engine::LogType::Warning, path));
    }
}

TEST(GameSettingsTest, ShippedRecordAndEnumerationByNameOrNumber) {
    {
        // The inner block ends this capture before the table below opens its own.
        Engine::LogCapture log;
        const GameSettings shipped = GameSettings::FromContent();
        EXPECT_TRUE(log.Entries().empty());
        EXPECT_TRUE(shipped.showTikTokUI);
    }
    struct Case {
        json value;
        eTutoOnScreen expected;
        bool warns;
    };
    // The name must match in case, so "tapslide" is refused. Number 4 is accepted but 5 is out of
    // range, and a boolean does not pass for a number. Each refusal gives None and a warning.
    const Case cases[] = {
        {"TapSlide", eTutoOnScreen::TapSlide, false},
        {4, eTutoOnScreen::VirtualStickTuto, false},
        {5, eTutoOnScreen::None, true},
        {"tapslide", eTutoOnScreen::None, true},
        {true, eTutoOnScreen::None, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.dump());
        Engine::LogCapture log;
        const GameSettings s = GameSettings::FromJson({{"tutoOnStartScreen", c.value}}, "g.json");
        EXPECT_EQ(s.tutoOnStartScreen, c.expected);
        EXPECT_EQ(log.Contains(Engine::LogType::Warning, "g.json: tutoOnStartScreen"), c.warns);
    }
}

TEST(GameSettingsTest, BadSwitchesAndMissingFilesWarnAndKeepEveryFeatureOff) {
    {
        Engine::LogCapture log;
        // One bad switch does not spoil the record: the text "yes" is refused with a warning,
        // while the valid switch beside it is still applied.
        const GameSettings s =
            GameSettings::FromJson({{"showTikTokUI", "yes"}, {"forceFpsCamera", true}}, "g.json");
        EXPECT_FALSE(s.showTikTokUI);
        EXPECT_TRUE(s.forceFpsCamera);
        EXPECT_EQ(log.Count(Engine::LogType::Warning), 1);
        EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "g.json: showTikTokUI"));
    }
    save_test::TempDir dir;
    Engine::LogCapture log;
    const GameSettings s = GameSettings::FromFile(dir / "absent.json");
    // Any single switch left on makes the whole expression true and fails the test.
    EXPECT_FALSE(s.showTikTokUI || s.showVirtualStick || s.forceFpsCamera ||
                 s.disableTapToPlayText || s.neutralCommentInContinue);
    EXPECT_EQ(s.tutoOnStartScreen, eTutoOnScreen::None);
    EXPECT_EQ(log.Count(Engine::LogType::Warning), 1);
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, dir / "absent.json"));
}

TEST_F(BootTest, LoadGameSceneInitialisesAnalyticsOnceAndSetsTheFrameRate) {
    Engine::World world;
    auto* loader = Engine::GameObject::Create("Loader")->AddComponent<Loader>();
    // Set before the load, which is what applies it; 45 differs from the default 60, so the final
    // check proves that this record was used.
    loader->buildSettings.targetFPS = 45;
    loader->LoadGameScene();
    loader->LoadGameScene();
    world.StepFrames(2);  // Start calls it once more
    EXPECT_TRUE(loader->isGameLoaded);
    // Three calls reach LoadGameScene, two made here and one from Start, yet the client is
    // initialised once.
    EXPECT_EQ(client->initialisations, 1);
    EXPECT_EQ(Engine::Application::targetFrameRate(), 45);
}

TEST_F(BootTest, DefaultBuildSettingsAimAtSixtyFramesPerSecond) {
    Engine::World world;
    Engine::GameObject::Create("Loader")->AddComponent<Loader>();
    // Nothing calls the load directly here: the first frame's Start does it, with the settings the
    // component was created with.
    world.Step();
    EXPECT_EQ(Engine::Application::targetFrameRate(), 60);
}

TEST_F(BootTest, BootSceneHandsOverToTheGameSceneWithItsServicesAlive) {
    Engine::World world;
    // The game scene creates nothing but a marker, so the loader and managers found after the
    // switch must have come through from the boot scene.
    const int game = world.RegisterScene(
        "Game", [](Engine::Scene&) { Engine::GameObject::Create("GameMarker"); });
    const int boot = Brisk::RegisterBootScene(world, game);
    Engine::LogCapture log;  // the shipped content must load without a complaint
    world.LoadScene(boot);
    EXPECT_EQ(world.activeScene()->name(), "Boot");
    // Loading only makes the boot scene active; this one frame runs the loader's start-up and the
    // switch to the game scene.
    world.Step();

    EXPECT_EQ(world.activeScene()->name(), "Game");
    EXPECT_NE(Engine::GameObject::Find("GameMarker"), nullptr);
    EXPECT_EQ(client->initialisations, 1);
    EXPECT_EQ(Engine::Application::targetFrameRate(), 60);
    auto* loader = Engine::FindObjectOfType<Loader>();
    ASSERT_NE(loader, nullptr);
    EXPECT_TRUE(loader->isGameLoaded);
    EXPECT_EQ(loader->buildSettings.gameName, "Brisk Thrower");
    EXPECT_TRUE(Brisk::LanguageManager::Instance);
    EXPECT_TRUE(Brisk::SoundManager::Instance);
    EXPECT_TRUE(Brisk::AdsManager::Instance);
    // Plain messages are allowed; a warning or an error from any step of the boot fails the test
    // with its text.
    for (const Engine::LogEntry& e : log.Entries())
        EXPECT_EQ(e.type, Engine::LogType::Log) << e.message;

    // The overlay outlives the switch by a tenth of a second of game time.
    Engine::Ref<Engine::GameObject> overlay = Engine::GameObject::Find("LoaderCanvas");
    // The reference turns false once its object is destroyed, which is how the checks below see
    // the overlay go.
    ASSERT_TRUE(overlay);
    // The two checks bracket the tenth of a second: 5/60 is about 0.083 s, still alive, and 8/60
    // is about 0.133 s, gone.
    world.StepFrames(4);  // 5/60 s after its first frame
    EXPECT_TRUE(overlay);
    world.StepFrames(3);  // 8/60 s
    EXPECT_FALSE(overlay);
    world.StepFrames(10);
    // Checked again well after the switch, to show that the surviving loader does not start
    // analytics a second time.
    EXPECT_EQ(client->initialisations, 1);
}

TEST_F(BootTest, OverlayLifeIsGameTime) {
    Engine::World world;
    Engine::Ref<Engine::GameObject> overlay = Engine::GameObject::Create("LoaderCanvas");
    overlay->AddComponent<Brisk::LoaderCanvas>();
    // At half speed, 10 frames are about 0.083 s of game time, under the 0.1 s life although 0.167
    // s of real time has passed. After 16 frames it is about 0.133 s, and the overlay is gone.
    Engine::Time::SetTimeScale(0.5f);
    world.StepFrames(10);  // 10/60 s of real time, half that of game time
    EXPECT_TRUE(overlay);
    world.StepFrames(6);
    EXPECT_FALSE(overlay);
}

// While it lives, the overlay is the last thing drawn, opaque over the whole screen with the
// game's name on it; taps go through to the game's own buttons.
TEST_F(BootTest, OverlayCoversTheFirstFramesWithTheNameAndLetsTapsThrough) {
    Engine::World world;
    Engine::Screen::SetResolution(540, 960);
    Engine::Canvas2D::EndFrame();
    auto owned = std::make_unique<Engine::TouchScript>();
    // Install takes ownership of the touch source, so a plain pointer is kept for scripting it.
    Engine::TouchScript* touch = owned.get();
    Engine::TouchInput::Install(world, std::move(owned));

    Engine::UI::Canvas* game = Engine::UI::Canvas::Create("Game", 10);
    Engine::UI::RectTransform* play = Engine::UI::RectTransform::Create("Play", game);
    // The button fills the canvas, so a tap anywhere on the screen should reach it.
    play->StretchToParent();
    play->gameObject()->AddComponent<Engine::UI::Image>()->color = Engine::Color::green();
    struct Taps {
        int count = 0;
        void OnClick() { ++count; }
    } taps;
    auto* button = play->gameObject()->AddComponent<Engine::UI::Button>();
    button->onClick.Add(&taps, &Taps::OnClick);

    Engine::Ref<Engine::GameObject> overlay = Engine::GameObject::Create("LoaderCanvas");
    auto* loader = overlay->AddComponent<Brisk::LoaderCanvas>();
    loader->title = "Brisk Thrower";
    world.Step();

    // Quads of the frame, in drawing order: the button, the background, then the title's glyphs.
    auto quads = [] {
        // Each quad takes six vertices, so reading every sixth one gives one colour per quad.
        std::vector<Engine::Color> colours;
        const auto& v = Engine::Canvas2D::vertices();
        for (std::size_t i = 0; i < v.size(); i += 6) colours.push_back(v[i].color);
        return colours;
    };
    const std::vector<Engine::Color> drawn = quads();
    // The button, the background and twelve letters make at least 14 quads; the space in the title
    // is not counted. This one is an ASSERT because the indexing below needs those quads to exist.
    ASSERT_GE(drawn.size(), 2u + std::string("BriskThrower").size());
    EXPECT_EQ(drawn[0], Engine::Color::green());
    EXPECT_EQ(drawn[1], loader->backgroundColor);
    EXPECT_EQ(drawn[1].a, 1.0f);
    for (std::size_t i = 2; i < drawn.size(); ++i) EXPECT_EQ(drawn[i], Engine::Color::white());
    const auto& v = Engine::Canvas2D::vertices();
    const Engine::Vector2 size = Engine::UI::Canvas::size();
    // The bounds start inverted, so the first vertex replaces all four.
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    // Vertices 6 to 11 are the second quad, the overlay's background.
    for (std::size_t i = 6; i < 12; ++i) {
        minX = std::min(minX, v[i].position.x), maxX = std::max(maxX, v[i].position.x);
        minY = std::min(minY, v[i].position.y), maxY = std::max(maxY, v[i].position.y);
    }
    // The background may reach past the canvas edges; only a gap at an edge fails.
    EXPECT_LE(minX, 0.0f);
    EXPECT_LE(minY, 0.0f);
    EXPECT_GE(maxX, size.x);
    EXPECT_GE(maxY, size.y);

    // Press and lift fall in separate frames at the centre of the screen. Only three frames, 0.05
    // s, have run by the end of the tap, so the overlay is still above the button.
    touch->Down(0, {270, 480});
    world.Step();
    touch->Up(0, {270, 480});
    world.Step();
    EXPECT_EQ(taps.count, 1);

    world.StepSeconds(0.2);
    EXPECT_FALSE(overlay);
    // One more frame is drawn without the overlay, leaving the button as the only quad.
    world.Step();
    EXPECT_EQ(quads(), std::vector<Engine::Color>{Engine::Color::green()});
    // The handler points at a local object that is destroyed before the world and its button, so
    // it is removed while both still exist.
    button->onClick.Remove(&taps, &Taps::OnClick);
    // The resolution is process-wide and would otherwise carry over into later tests.
    Engine::Screen::Reset();
    Engine::Canvas2D::EndFrame();
}

// Of the three start-up calls, only Initialize may reach the client: the count stays at one and no
// event is recorded.
TEST_F(BootTest, SdkManagerStartsAnalyticsOnlyAndRunsNoCrossPromotion) {
    Brisk::SDKs::Manager::Initialize();
    Brisk::SDKs::Manager::InitializeSocialNetwork();
    Brisk::SDKs::Manager::InitializeAttribution();
    EXPECT_EQ(client->initialisations, 1);
    EXPECT_TRUE(client->events().empty());
    EXPECT_FALSE(Brisk::SDKs::Manager::CallCrossPromoSuccesfully());
}

}  // namespace
