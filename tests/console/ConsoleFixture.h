#pragma once
// A world with the console made from its template the way the game makes it (after the
// first scene), an event recorder for its two visibility events, and lookups of its parts.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "console/ConsoleBootStrap.h"
#include "console/DebugPanelWindow.h"
#include "console/DebuggableItemBaseGUI.h"
#include "console/LiveDebugModule.h"
#include "console/LogsModule.h"
#include "console/OrvaConsole.h"
#include "console/OrvaConsoleTemplate.h"
#include "console/PerformanceModule.h"
#include "console/SystemInfoModule.h"
#include "engine/Engine.h"
#include "engine/platform/Screen.h"
#include "engine/platform/TouchInput.h"
#include "engine/platform/TouchScript.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasSystem.h"
#include "framework/DebuggableConsole.h"

namespace ConsoleTesting {

using namespace OrvaGames::OrvaConsole;

// Records the console's visibility events in the order they are raised.
struct VisibilityRecorder {
    std::vector<std::pair<std::string, bool>> events;
    void Module(bool v) { events.emplace_back("module", v); }
    void Console(bool v) { events.emplace_back("console", v); }
    VisibilityRecorder() {
        OrvaConsole::OnModuleVisibilityChanged.Add(this, &VisibilityRecorder::Module);
        OrvaConsole::OnConsoleVisibilityChanged.Add(this, &VisibilityRecorder::Console);
    }
    ~VisibilityRecorder() {
        OrvaConsole::OnModuleVisibilityChanged.Remove(this, &VisibilityRecorder::Module);
        OrvaConsole::OnConsoleVisibilityChanged.Remove(this, &VisibilityRecorder::Console);
    }
    std::vector<std::pair<std::string, bool>> Take() { return std::exchange(events, {}); }
};

class ConsoleFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Screen::Reset();
        Engine::TouchInput::Install(world, std::make_unique<Engine::TouchScript>());
        DebugConsole::Clear();
        world.RegisterScene("Empty", [](Engine::Scene&) {});
        world.LoadScene(0);
        BeforeConsole();
        OrvaConsoleTemplate::Register();
        console = ConsoleBootStrap::OnRuntimeMethodLoad(openOnStart);
        ASSERT_NE(console, nullptr);
        world.Step();
    }
    void TearDown() override {
        DebugConsole::Clear();
        Engine::Screen::Reset();
    }

    // Objects the test wants in the scene before the console (and its panel) is made.
    virtual void BeforeConsole() {}

    template <class M>
    M* Module() const {
        for (auto& m : console->modules)
            if (auto* t = dynamic_cast<M*>(m.get())) return t;
        return nullptr;
    }
    ModuleLink* Link(OrvaConsoleModule* m) const { return console->LinkOf(m); }
    void Choose(OrvaConsoleModule* m) { Link(m)->toggle->SetIsOn(true); }

    DebugPanelWindow* Panel() const {
        return Module<LiveDebugModule>()->gameObject()->GetComponent<DebugPanelWindow>();
    }
    // The widget of `group` / `name`, or null.
    template <class W = DebuggableItemBaseGUI>
    W* Widget(const std::string& group, const std::string& name) const {
        auto* panel = Panel();
        for (auto* w : panel->gameObject()->GetComponentsInChildren<DebuggableItemBaseGUI>(true))
            if (w->Group() == group && w->Property().propertyName == name)
                if (auto* t = dynamic_cast<W*>(w)) return t;
        return nullptr;
    }

    // Pixels of the centre of `rt` (the canvas is 1920 units high: pixels x units scale).
    static Engine::Vector2 PixelOf(Engine::UI::RectTransform* rt,
                                   Engine::Vector2 at = {0.5f, 0.5f}) {
        const Engine::Rect r = rt->worldRect();
        return Engine::UI::Canvas::CanvasToScreenPoint(
            {r.x + r.width * at.x, r.y + r.height * at.y});
    }
    Engine::TouchScript* Touches() {
        return dynamic_cast<Engine::TouchScript*>(Engine::TouchInput::Of(&world)->source());
    }
    void Tap(Engine::Vector2 pixel, int finger = 0) {
        Touches()->Down(finger, pixel);
        world.Step();
        Touches()->Up(finger, pixel);
        world.Step();
    }

    bool openOnStart = false;
    Engine::World world;
    OrvaConsole* console = nullptr;
};

}  // namespace ConsoleTesting
