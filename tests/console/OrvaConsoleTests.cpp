// The console's shell: created closed, open and close with their two events, pinning, the
// module menu (selection restored on reopening, the slide and its clock), the footer.
#include <gtest/gtest.h>

#include "console/AnimationUtils.h"
#include "console/InputViewModule.h"
#include "tests/console/ConsoleFixture.h"

namespace ConsoleTesting {
namespace {

using Events = std::vector<std::pair<std::string, bool>>;

class OrvaConsoleTest : public ConsoleFixture {};

TEST_F(OrvaConsoleTest, StartsClosedWithOneLinkPerModuleAndTheVersionInTheFooter) {
    EXPECT_FALSE(OrvaConsole::IsOpen());
    EXPECT_FALSE(console->consoleRoot->gameObject()->activeSelf());
    EXPECT_EQ(console->versionFooter->text, "v0.1.7");
    ASSERT_EQ(console->moduleLinks().size(), 6u);
    const char* names[] = {"Debug", "Logs", "Performance", "System Info", "Analytics", "Input"};
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(console->moduleLinks()[i].second->moduleName, names[i]);
        EXPECT_EQ(console->moduleLinks()[i].first->title->text, names[i]);
        // Nothing is pinned, so nothing shows over the game.
        EXPECT_FALSE(console->modules[i]->IsVisible());
    }
    // The first link is on; the header names its module.
    EXPECT_TRUE(console->moduleLinks()[0].first->toggle->isOn());
    EXPECT_EQ(console->moduleHeader->text, "Debug");
    EXPECT_EQ(console->CurrentModule(), Module<LiveDebugModule>());
    // The console survives scene loads.
    EXPECT_EQ(console->gameObject()->scene(), &world.keepAliveScene());
}

TEST_F(OrvaConsoleTest, OpenAndCloseRaiseModuleVisibilityOnlyWhileNothingIsPinned) {
    VisibilityRecorder rec;
    console->SetIsOpen(true);
    EXPECT_EQ(rec.Take(), (Events{{"module", true}, {"console", true}}));
    EXPECT_TRUE(console->consoleRoot->gameObject()->activeSelf());
    EXPECT_TRUE(Module<LiveDebugModule>()->IsVisible());
    EXPECT_FALSE(Module<LogsModule>()->IsVisible());
    console->ToggleConsole();
    EXPECT_EQ(rec.Take(), (Events{{"module", false}, {"console", false}}));

    // Pin the current module: closing and the next open raise only the console's event.
    console->SetIsOpen(true);
    rec.Take();
    console->modulePinToggle->SetIsOn(true);
    EXPECT_TRUE(Module<LiveDebugModule>()->KeepInGame);
    console->SetIsOpen(false);
    EXPECT_EQ(rec.Take(), (Events{{"console", false}}));
    EXPECT_TRUE(Module<LiveDebugModule>()->IsVisible());  // pinned: stays over the game
    EXPECT_EQ(Module<LiveDebugModule>()->transform()->parent(),
              Module<LiveDebugModule>()->inGameRoot->transform());
    console->SetIsOpen(true);
    EXPECT_EQ(rec.Take(), (Events{{"console", true}}));
    EXPECT_EQ(Module<LiveDebugModule>()->transform()->parent(),
              Module<LiveDebugModule>()->inConsoleRoot->transform());
}

TEST_F(OrvaConsoleTest, ReopeningRestoresTheMenuSelectionNotThePinnedModule) {
    console->SetIsOpen(true);
    Choose(Module<PerformanceModule>());
    console->modulePinToggle->SetIsOn(true);
    Choose(Module<LogsModule>());
    console->SetIsOpen(false);
    EXPECT_TRUE(Module<PerformanceModule>()->IsVisible());
    EXPECT_TRUE(Module<PerformanceModule>()->overlay->gameObject()->activeSelf());
    EXPECT_FALSE(Module<LogsModule>()->IsVisible());
    console->SetIsOpen(true);
    EXPECT_TRUE(Module<LogsModule>()->IsVisible());
    EXPECT_FALSE(Module<PerformanceModule>()->IsVisible());
    EXPECT_FALSE(Module<LiveDebugModule>()->IsVisible());
}

TEST_F(OrvaConsoleTest, SwitchingModulesEndsOnTheLastHandlerAndHidesThePinForSystemInfo) {
    console->SetIsOpen(true);
    Choose(Module<LogsModule>());
    EXPECT_EQ(console->moduleHeader->text, "Logs");
    EXPECT_EQ(console->CurrentModule(), Module<LogsModule>());
    EXPECT_FALSE(Module<LiveDebugModule>()->IsVisible());
    EXPECT_TRUE(console->modulePinToggle->gameObject()->activeSelf());
    // The group turns the old link off first, then the new one on.
    Choose(Module<SystemInfoModule>());
    EXPECT_EQ(console->moduleHeader->text, "System Info");
    EXPECT_FALSE(console->modulePinToggle->gameObject()->activeSelf());
    EXPECT_FALSE(Module<SystemInfoModule>()->KeepInGame);
    bool screenShown = false;
    for (const auto& line : Module<SystemInfoModule>()->platformInfo->lines())
        screenShown = screenShown || line->text == "Screen : 1080 x 1920 px";
    EXPECT_TRUE(screenShown);
}

TEST_F(OrvaConsoleTest, MenuSlidesOnTheGameClockAndStopsWhereItIsWhenAModuleIsChosen) {
    console->SetIsOpen(true);
    auto x = [&] { return console->consoleRoot->offsetMin().x; };
    console->ToggleMenu();
    EXPECT_TRUE(console->IsMenuOpen());
    world.StepSeconds(0.2);
    EXPECT_FLOAT_EQ(x(), 400);
    EXPECT_FLOAT_EQ(console->consoleRoot->offsetMax().x, 400);
    EXPECT_FLOAT_EQ(console->consoleRoot->offsetMin().y, 0);

    console->ToggleMenu();
    world.Step();
    world.Step();
    const float midway = x();
    EXPECT_GT(midway, 0);
    EXPECT_LT(midway, 400);
    // Choosing a module closes the menu from where the slide is.
    Choose(Module<LogsModule>());
    EXPECT_FALSE(console->IsMenuOpen());
    EXPECT_FLOAT_EQ(x(), midway);
    world.StepSeconds(0.2);
    EXPECT_FLOAT_EQ(x(), 0);

    // A frozen game clock freezes the slide at its start.
    Engine::Time::SetTimeScale(0);
    world.Step();  // a frame on the frozen clock
    console->ToggleMenu();
    world.StepSeconds(1.0);
    EXPECT_FLOAT_EQ(x(), 0);
    Engine::Time::SetTimeScale(1);
    world.StepSeconds(0.2);
    EXPECT_FLOAT_EQ(x(), 400);
}

// The log over the game, as a tester's finger uses it: the badge, the compact window with
// its close and resize buttons, and the full window inside the console.
class LogsModuleTest : public ConsoleFixture {
protected:
    void SetUp() override {
        ConsoleFixture::SetUp();
        logs = Module<LogsModule>();
        viewer = logs->logViewer.get();
        viewerRt = Engine::UI::RectTransform::Of(viewer->gameObject());
    }
    Engine::UI::RectTransform* RectOf(Engine::Component* c) const {
        return Engine::UI::RectTransform::Of(c->gameObject());
    }
    bool Shown(Engine::Component* c) const { return c->gameObject()->activeInHierarchy(); }
    // The rows that show a line.
    int FilledRows() const {
        int n = 0;
        for (auto& row : viewer->rows) n += !row->text.empty();
        return n;
    }
    // What the viewer shows, checked for one of its two places.
    void ExpectInGame(bool windowShown) {
        EXPECT_EQ(viewerRt->transform()->parent(), logs->inGameRoot->transform());
        EXPECT_EQ(Shown(viewer->logWindow.get()), windowShown);
        EXPECT_TRUE(logs->closeButton->gameObject()->activeSelf());
        EXPECT_TRUE(logs->resizeButton->gameObject()->activeSelf());
        EXPECT_FALSE(viewer->toolbar->gameObject()->activeSelf());
        EXPECT_FLOAT_EQ(logs->WindowBottom(), 0.8f);
        EXPECT_FLOAT_EQ(viewer->logWindow->anchorMin.x, 0);
    }

    Engine::LogCapture quiet;
    LogsModule* logs = nullptr;
    LogViewer* viewer = nullptr;
    Engine::UI::RectTransform* viewerRt = nullptr;
};

TEST_F(LogsModuleTest, TheBadgeOpensACompactLogOverTheGameThatClosesAndResizes) {
    ExpectInGame(false);
    for (int i = 0; i < 40; ++i) Engine::Debug::Log("line " + std::to_string(i));
    Engine::Debug::LogError("boom");
    world.Step();
    ASSERT_TRUE(Shown(viewer->popup.get()));
    EXPECT_EQ(viewer->popupText->text, "! 1");

    // A tap on the badge shows the newest lines across the top fifth; the game goes on.
    Tap(PixelOf(viewer->popup.get()));
    EXPECT_FALSE(OrvaConsole::IsOpen());
    ExpectInGame(true);
    EXPECT_FALSE(Shown(viewer->popup.get()));
    const Engine::Rect window = viewer->logWindow->worldRect();
    EXPECT_NEAR(window.y, 0.8f * 1920, 1);
    const int compactRows = FilledRows();
    EXPECT_EQ(compactRows, static_cast<int>(viewer->RowsThatFit()));
    EXPECT_GE(compactRows, 4);
    EXPECT_EQ(viewer->rows[compactRows - 1]->text, "[E] boom");

    // Size steps the bottom edge down to half, then four fifths, then back; more rows show.
    Tap(PixelOf(RectOf(logs->resizeButton.get())));
    EXPECT_FLOAT_EQ(logs->WindowBottom(), 0.5f);
    world.Step();
    EXPECT_GT(FilledRows(), compactRows);
    Tap(PixelOf(RectOf(logs->resizeButton.get())));
    EXPECT_FLOAT_EQ(logs->WindowBottom(), 0.2f);
    world.Step();
    const int tallRows = FilledRows();
    EXPECT_EQ(tallRows, static_cast<int>(viewer->RowsThatFit()));
    EXPECT_GE(tallRows, 25);
    EXPECT_EQ(viewer->rows[tallRows - 1]->text, "[E] boom");
    Tap(PixelOf(RectOf(logs->resizeButton.get())));
    EXPECT_FLOAT_EQ(logs->WindowBottom(), 0.8f);
    world.Step();
    EXPECT_EQ(FilledRows(), compactRows);

    // X hides it; the next error brings the badge back.
    Tap(PixelOf(RectOf(logs->closeButton.get())));
    EXPECT_FALSE(Shown(viewer->logWindow.get()));
    EXPECT_FALSE(OrvaConsole::IsOpen());
    Engine::Debug::LogError("again");
    EXPECT_TRUE(Shown(viewer->popup.get()));

    // Inside the console: the full window with its filters, no badge and no in-game buttons.
    console->SetIsOpen(true);
    Choose(logs);
    EXPECT_EQ(viewerRt->transform()->parent(), logs->inConsoleRoot->transform());
    EXPECT_TRUE(Shown(viewer->logWindow.get()));
    EXPECT_TRUE(Shown(viewer->toolbar.get()));
    EXPECT_FALSE(viewer->compactBar->gameObject()->activeSelf());
    EXPECT_FALSE(logs->closeButton->gameObject()->activeSelf());
    EXPECT_FALSE(logs->resizeButton->gameObject()->activeSelf());
    EXPECT_FALSE(Shown(viewer->popup.get()));
    EXPECT_FLOAT_EQ(logs->WindowBottom(), 0);
    EXPECT_FLOAT_EQ(viewerRt->offsetMin().x, 0);
    EXPECT_FLOAT_EQ(viewerRt->offsetMax().y, 0);
    world.Step();
    EXPECT_EQ(FilledRows(), static_cast<int>(viewer->RowsThatFit()));
    EXPECT_GT(FilledRows(), 20);
    // The in-game buttons do nothing here.
    logs->ResizeInGameWindow();
    logs->CloseInGameWindow();
    EXPECT_FLOAT_EQ(logs->WindowBottom(), 0);
    EXPECT_TRUE(Shown(viewer->logWindow.get()));
}

TEST_F(LogsModuleTest, ALongLineGoesOnOverTheRowsBelowInsteadOfOffTheEdge) {
    std::string message = "boom:";
    for (int i = 0; i < 40; ++i) message += " word" + std::to_string(i);
    Engine::Debug::LogError(message);
    Engine::Debug::Log("after");
    console->SetIsOpen(true);
    Choose(logs);
    world.Step();
    const float width = RectOf(viewer->rows[0].get())->size().x;
    std::string joined;
    int used = 0;
    for (auto& row : viewer->rows) {
        if (row->text.empty()) break;
        ++used;
        EXPECT_LE(Engine::Canvas2D::MeasureText(row->text, row->fontSize, row->usedFont()).x,
                  width + 0.5f)
            << row->text;
        if (row->text != "[L] after") joined += (joined.empty() ? "" : " ") + row->text;
    }
    EXPECT_GE(used, 3);
    EXPECT_EQ(joined, "[E] " + message);
    EXPECT_EQ(viewer->rows[used - 1]->text, "[L] after");
}

TEST_F(LogsModuleTest, PinnedTheCompactLogStaysOverTheGameAfterClosing) {
    console->SetIsOpen(true);
    Choose(logs);
    console->modulePinToggle->SetIsOn(true);
    console->SetIsOpen(false);
    ExpectInGame(true);
    Engine::Debug::LogError("boom");
    EXPECT_FALSE(Shown(viewer->popup.get()));  // seen as it comes
    world.Step();
    EXPECT_EQ(viewer->rows[FilledRows() - 1]->text, "[E] boom");
    // Closed by hand, it stays closed until the console closes again.
    Tap(PixelOf(RectOf(logs->closeButton.get())));
    EXPECT_FALSE(Shown(viewer->logWindow.get()));
    EXPECT_TRUE(logs->KeepInGame);
    console->SetIsOpen(true);
    console->SetIsOpen(false);
    ExpectInGame(true);
}

}  // namespace
}  // namespace ConsoleTesting

namespace ConsoleTesting {
namespace {

TEST_F(OrvaConsoleTest, PinnedInputViewNamesWhatTookEachTouch) {
    auto* input = Module<InputViewModule>();
    console->SetIsOpen(true);
    Choose(input);
    console->modulePinToggle->SetIsOn(true);
    console->SetIsOpen(false);
    ASSERT_TRUE(input->IsVisible());
    Tap({540, 960});
    auto* activator = console->gameObject()->GetComponentInChildren<Activator>();
    Tap(PixelOf(Engine::UI::RectTransform::Of(activator->gameObject())));
    ASSERT_EQ(input->lines().size(), 2u);
    EXPECT_EQ(input->lines()[0], "finger 0 at 540,960: reached the game");
    EXPECT_EQ(input->lines()[1], "finger 0 at 50,1870: Activator (Layout)");
    EXPECT_EQ(input->rows[1]->text, input->lines()[1]);
}

}  // namespace
}  // namespace ConsoleTesting

namespace ConsoleTesting {
namespace {

class SafeAreaConsoleTest : public ConsoleFixture {
protected:
    void BeforeConsole() override {
        Engine::Screen::SetResolution(1080, 2340);
        Engine::ScreenInsets insets;
        insets.top = 130;
        insets.bottom = 60;
        Engine::Screen::SetSimulatedInsets(insets);
    }
};

TEST_F(SafeAreaConsoleTest, LayoutKeepsClearOfTheNotchAndTheHomeBar) {
    Engine::UI::RectTransform* layout =
        Engine::UI::RectTransform::Of(console->consoleRoot->transform()->parent()->gameObject());
    const float s = 2340.0f / 1920.0f;  // pixels per canvas unit
    EXPECT_NEAR(layout->offsetMin().y, 60 / s, 0.01f);
    EXPECT_NEAR(layout->offsetMax().y, -130 / s, 0.01f);
    EXPECT_FLOAT_EQ(layout->offsetMin().x, 0);
    // The summoning button sits in the safe area's top-left corner.
    auto* activator = console->gameObject()->GetComponentInChildren<Activator>();
    const Engine::Rect r = Engine::UI::RectTransform::Of(activator->gameObject())->worldRect();
    EXPECT_NEAR((r.y + r.height) * s, 2340 - 130, 0.5f);
    EXPECT_NEAR(r.x, 0, 0.01f);
    EXPECT_NEAR(r.width, 100, 0.01f);
}

}  // namespace
}  // namespace ConsoleTesting
