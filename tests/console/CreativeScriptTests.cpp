// The creative shots as a tester takes them with a finger on the real panel of the game, and
// the two touch scripts that replay those fingers for the game's command line:
//
//   SDL_VIDEODRIVER=offscreen brisk-thrower --touch-script
//   tests/console/CreativeAboveTheLevel.touch \
//       --screenshot above.png --screenshot-frame 560
//   SDL_VIDEODRIVER=offscreen brisk-thrower --touch-script tests/console/CreativeGreenScreen.touch
//   \
//       --screenshot green.png --screenshot-frame 760
//
// Above the level: summon the console, fold the groups before "CreativeCamera", scroll to it,
// switch the free camera on, hold the pan pad up, the dolly back and the pitch down, close,
// start the game. Green screen: the free camera on with its green background, the picker on,
// the panel pinned, a tap on the ground picks it (and starts the game), the docked panel hides
// it, then the pin is taken off and the console closed.
//
// The recording test drives the panel from its live layout; the replay test plays the committed
// scripts. When the panel's layout changes the replay fails: record the scripts again with
// BRISK_RECORD_CREATIVE_SCRIPTS=1 build/tests/console_tests --gtest_filter='CreativeScript*'.
// Both run as the game does at 540x960 on the offscreen driver (96 dpi, so drags start after
// the same 10 pixels), with the panel listing only the game's own debuggable members.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "console/DebuggableBoolGUI.h"
#include "console/DebuggableGroupGUI.h"
#include "console/DebuggableJoystickGUI.h"
#include "console/DebuggableZoomSliderGUI.h"
#include "engine/render/Renderer.h"
#include "framework/AnalyticsManager.h"
#include "tests/console/CreativeFixture.h"
#include "tests/framework/SaveTestFiles.h"
#include "ui/GameInterface.h"
#include "ui/GameScene.h"
#include "ui/StartScreen.h"
#include "ui/UIManager.h"

namespace ConsoleTesting {
namespace {

using Engine::Vector2;
using Engine::UI::RectTransform;

std::string ScriptPath(const std::string& name) {
    return std::string(BRISK_SOURCE_DIR) + "/tests/console/" + name;
}

class CreativeScriptTest : public ::testing::Test {
protected:
    ~CreativeScriptTest() override {
        Brisk::Analytics::AnalyticsManager::SetClient(nullptr);
        Engine::Application::SetPersistentDataPath(previous_);
        Engine::Screen::Reset();
        Engine::Time::SetTimeScale(1);
        Engine::Camera::SetupCurrent(nullptr);
        CreativeObjectPicker::currentlyPicked = nullptr;
        CreativeObjectPicker::currentlyPickedRenderersCache.clear();
        DebugConsole::Clear();
    }

    // The game at the window's size with its console; `script` plays the touches from frame 1.
    void Boot(std::unique_ptr<Engine::TouchScript> script) {
        Engine::Random::InitState(1);
        Engine::Screen::SetResolution(540, 960);
        Engine::Screen::SetDpi(96);
        Engine::Application::SetPersistentDataPath(dir.path().string());
        DebugConsole::Clear();
        Engine::TouchInput::Install(world, std::move(script));
        Brisk::RegisterGameScenes(world, ShooterSceneOptions{},
                                  Brisk::InterfaceSettingsFromContent());
        world.LoadScene(0);
        OrvaConsoleTemplate::Register();
        console = ConsoleBootStrap::OnRuntimeMethodLoad(false);
        ASSERT_NE(console, nullptr);
        world.Step();
        // This test program also links the other tests' debuggable types: without them the
        // panel lists what the game's does.
        const DebugConsole::Groups all = DebugConsole::DebugGroups();
        DebugConsole::DebugGroups().clear();
        for (const auto& [group, records] : all)
            for (const auto& [name, meta] : records)
                if (meta.targetType->fullName.find("anonymous") == std::string::npos)
                    DebugConsole::DebugGroups().GetOrAdd(group).Put(name, meta);
        console->gameObject()->GetComponentInChildren<DebugPanelWindow>(true)->RefreshUI();
        world.StepFrames(8);
    }

    // ---- fingers, written down as script lines
    Engine::TouchScript* Touches() {
        return dynamic_cast<Engine::TouchScript*>(Engine::TouchInput::Of(&world)->source());
    }
    void Event(const char* action, Vector2 p) {
        const Vector2 px{std::round(p.x), std::round(p.y)};
        script << (Engine::Time::frameCount() + 1) << ' ' << action << " 0 " << px.x << ' ' << px.y
               << '\n';
        const std::string a = action;
        if (a == "down") Touches()->Down(0, px);
        if (a == "move") Touches()->Move(0, px);
        if (a == "up") Touches()->Up(0, px);
        world.Step();
    }
    void Tap(Vector2 p, int wait = 3) {
        Event("down", p);
        Event("up", p);
        world.StepFrames(wait);
    }
    void Hold(Vector2 p, int frames) {
        Event("down", p);
        world.StepFrames(frames);
        Event("up", p);
        world.StepFrames(3);
    }
    void Drag(Vector2 a, Vector2 b) {
        constexpr int kMoves = 20;
        Event("down", a);
        for (int i = 1; i <= kMoves; ++i) Event("move", a + (b - a) * (float(i) / kMoves));
        world.StepFrames(5);  // held still: the list does not fly on
        Event("up", b);
        world.StepFrames(30);
    }
    void Note(const std::string& text) { script << "# " << text << '\n'; }

    // ---- the panel's parts
    static Vector2 PixelOf(const RectTransform* rt, Vector2 at = {0.5f, 0.5f}) {
        const Engine::Rect r = rt->worldRect();
        return Engine::UI::Canvas::CanvasToScreenPoint(
            {r.x + r.width * at.x, r.y + r.height * at.y});
    }
    static Vector2 PixelOf(const Engine::Component* c, Vector2 at = {0.5f, 0.5f}) {
        return PixelOf(RectTransform::Of(c->gameObject()), at);
    }
    template <class W = DebuggableItemBaseGUI>
    W* Widget(const std::string& group, const std::string& name) {
        for (auto* w : console->gameObject()->GetComponentsInChildren<W>(true))
            if (w->Group() == group && w->Property().propertyName == name) return w;
        return nullptr;
    }
    DebuggableGroupGUI* Group(const std::string& name) {
        for (auto* g : console->gameObject()->GetComponentsInChildren<DebuggableGroupGUI>(true))
            if (g->GroupName() == name) return g;
        return nullptr;
    }
    RectTransform* Named(const std::string& name) {
        for (auto* rt : console->gameObject()->GetComponentsInChildren<RectTransform>(true))
            if (rt->gameObject()->name == name) return rt;
        return nullptr;
    }

    // ---- what a tester does
    void Summon() {
        Note("three taps on the console's corner button");
        const Vector2 corner = PixelOf(console->gameObject()->GetComponentInChildren<Activator>());
        Tap(corner, 1);
        Tap(corner, 1);
        Tap(corner, 5);
    }
    void FoldGroupsBefore(const std::string& target) {
        for (const auto& [name, records] : DebugConsole::DebugGroups()) {
            if (name == target) return;
            DebuggableGroupGUI* box = Group(name);
            if (!box || !box->toggle || !box->toggle->isOn()) continue;
            Note("fold " + name);
            Tap(PixelOf(box->toggle.get()));
        }
    }
    // Drags the list until the group's header is near the top of the panel.
    void ScrollToTop(const std::string& group) {
        const RectTransform* box = RectTransform::Of(Group(group)->gameObject());
        for (int i = 0; i < 6; ++i) {
            const float away = 860 - PixelOf(box, {0.5f, 1}).y;
            if (std::abs(away) < 20) return;
            const float by = std::clamp(away, -600.0f, 600.0f);
            const float from = by > 0 ? 150.0f : 800.0f;
            Note("scroll");
            Drag({60, from}, {60, from + by});
        }
    }
    void ScrollToEnd(float bottom, float top) {
        Note("scroll to the end of the list");
        for (int i = 0; i < 3; ++i) Drag({60, bottom}, {60, top});
        world.StepFrames(60);
    }
    void Switch(const std::string& group, const std::string& name) {
        Note(group + "/" + name);
        Tap(PixelOf(Widget<DebuggableBoolGUI>(group, name)->toggle->targetGraphic.get()));
    }
    void Close() {
        Note("close");
        Tap(PixelOf(Named("Close")), 5);
    }
    void Pin() {
        Note("pin (or unpin) the panel");
        Tap(PixelOf(console->modulePinToggle->targetGraphic.get()));
    }
    void Slider(const std::string& name, float at, int frames) {
        Note("hold " + name);
        Hold(PixelOf(Widget<DebuggableZoomSliderGUI>("CreativeCamera", name)->slider.get(),
                     {at, 0.5f}),
             frames);
    }

    void AboveTheLevel() {
        Summon();
        FoldGroupsBefore("CreativeCamera");
        ScrollToTop("CreativeCamera");
        Switch("CreativeCamera", "IsActive");
        Note("hold the pan pad up");
        Hold(PixelOf(Widget<DebuggableJoystickGUI>("CreativeCamera", "offset")->Background.get(),
                     {0.5f, 0.97f}),
             45);
        Slider("zoom", 0.03f, 15);   // back
        Slider("pitch", 0.97f, 50);  // nose down
        Close();
        Note("start the game");
        Tap({270, 300}, 5);
    }
    void GreenScreen() {
        Summon();
        FoldGroupsBefore("CreativeCamera");
        ScrollToTop("CreativeCamera");
        Switch("CreativeCamera", "IsActive");
        Switch("CreativeCamera", "GreenBackground");
        ScrollToEnd(150, 750);
        Switch("CreativeObjectPicker", "ObjectPicker");
        Pin();
        Close();
        Note("a tap on the ground above the docked panel picks it and starts the game");
        Tap({60, 450}, 5);
        ScrollToEnd(40, 400);
        Switch("CreativeObjectPicker", "PickedObjectVisible");
        Summon();
        Pin();
        Close();
    }

    // ---- what the shots need
    void ExpectAboveTheLevel() {
        CreativeCamera* free = CreativeDefaultDebugs::Camera();
        EXPECT_TRUE(free->IsActive());
        EXPECT_GT(free->AbsolutePosition().y, 12);
        EXPECT_GT(free->transform()->eulerAngles().x, 40);  // looking down
        EXPECT_LT(free->transform()->eulerAngles().x, 80);
        EXPECT_FALSE(OrvaConsole::IsOpen());
        EXPECT_FALSE(Brisk::UIManager::Instance->startScreen->isShown());
    }
    void ExpectGreenScreen() {
        CreativeCamera* free = CreativeDefaultDebugs::Camera();
        EXPECT_TRUE(free->IsActive());
        EXPECT_TRUE(free->GreenBackground());
        EXPECT_EQ(free->cameraComponent->backgroundColor, CreativeCamera::DefaultGreen);
        EXPECT_TRUE(CreativeDefaultDebugs::Picker()->ObjectPicker());
        EXPECT_EQ(CreativeDefaultDebugs::Picker()->PickedObjectName(), "Ground");
        Engine::GameObject* ground = Engine::GameObject::Find("Ground");
        ASSERT_NE(ground, nullptr);
        EXPECT_FALSE(ground->GetComponent<Engine::Renderer>()->enabled());
        EXPECT_FALSE(OrvaConsole::IsOpen());
        EXPECT_FALSE(console->modules.front()->KeepInGame);
        EXPECT_FALSE(Brisk::UIManager::Instance->startScreen->isShown());
    }

    struct Shot {
        const char* file;
        void (CreativeScriptTest::*take)();
        void (CreativeScriptTest::*expect)();
        int frame;  // the screenshot's frame, a few frames after the script's last line
    };
    static constexpr Shot kShots[] = {
        {"CreativeAboveTheLevel.touch", &CreativeScriptTest::AboveTheLevel,
         &CreativeScriptTest::ExpectAboveTheLevel, 560},
        {"CreativeGreenScreen.touch", &CreativeScriptTest::GreenScreen,
         &CreativeScriptTest::ExpectGreenScreen, 760},
    };

    ::save_test::TempDir dir;
    std::string previous_ = Engine::Application::persistentDataPath();
    Engine::LogCapture log;
    Engine::World world;
    OrvaConsole* console = nullptr;
    std::ostringstream script;
};

class CreativeScriptRecording : public CreativeScriptTest,
                                public ::testing::WithParamInterface<int> {};

TEST_P(CreativeScriptRecording, FingersOnThePanelSetTheShotUp) {
    const Shot& shot = kShots[GetParam()];
    Boot(std::make_unique<Engine::TouchScript>());
    (this->*shot.take)();
    ASSERT_LT(Engine::Time::frameCount(), shot.frame);
    (this->*shot.expect)();
    EXPECT_EQ(log.Count(Engine::LogType::Error), 0);
    if (std::getenv("BRISK_RECORD_CREATIVE_SCRIPTS")) {
        std::ofstream out(ScriptPath(shot.file));
        out << "# " << shot.file << ": made by tests/console/CreativeScriptTests.cpp for "
            << "540x960; screenshot frame " << shot.frame << "\n"
            << script.str();
    }
}

TEST_P(CreativeScriptRecording, TheCommittedScriptStillSetsTheShotUp) {
    const Shot& shot = kShots[GetParam()];
    std::string error;
    auto file = std::make_unique<Engine::TouchScript>(
        Engine::TouchScript::FromFile(ScriptPath(shot.file), &error));
    ASSERT_EQ(error, "");
    Boot(std::move(file));
    while (Engine::Time::frameCount() < shot.frame) world.Step();
    (this->*shot.expect)();
}

INSTANTIATE_TEST_SUITE_P(Shots, CreativeScriptRecording, ::testing::Values(0, 1));

}  // namespace
}  // namespace ConsoleTesting
