// The summoning button: three taps within one second of game time summon, and its corner and
// size settings.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "console/Activator.h"
#include "console/OrvaConsoleSettings.h"
#include "engine/Engine.h"
#include "engine/ui/RectTransform.h"

using namespace OrvaGames::OrvaConsole;

namespace {

// Receives the activator's event. It must stay alive for as long as taps can raise it.
struct Counter {
    int n = 0;
    void Count() { ++n; }
};

// A tap summons when it and the two before it span at most one second, and the count then starts
// over. Taps at 0, 0.5 and 1.0 span exactly 1 and summon; at 1.01 the first is too old. After a
// pause, taps at 3, 3.1 and 3.2 summon on their own, as those at 0 and 0.1 have expired. Equal
// times span zero and count as three taps.
TEST(ActivatorTest, ThreeTapsWithinOneSecondSummonOnce) {
    struct Case {
        const char* what;
        std::vector<float> taps;
        int activations;
    };
    const Case cases[] = {
        {"three quick taps", {0, 0.2f, 0.4f}, 1},
        {"an entry exactly one second old still counts", {0, 0.5f, 1.0f}, 1},
        {"just over one second", {0, 0.5f, 1.01f}, 0},
        {"taps 1.2 s apart never summon", {0, 1.2f, 2.4f, 3.6f, 4.8f}, 0},
        {"a fourth tap starts a new count", {0, 0.1f, 0.2f, 0.3f}, 1},
        {"six quick taps summon twice", {0, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f}, 2},
        {"a frozen clock: every tap at the same time", {5, 5, 5}, 1},
        {"two, a pause, then three", {0, 0.1f, 3, 3.1f, 3.2f}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new world and button for each case, so no taps carry over. The world has to exist
        // before the object is created.
        Engine::World world;
        auto* go = Engine::GameObject::Create("Activator");
        auto* activator = go->AddComponent<Activator>();
        Counter counter;
        activator->OnActivated.Add(&counter, &Counter::Count);
        // The time is passed in, so the cases need no real waiting and can hit the one second
        // limit exactly.
        for (float t : c.taps) activator->Tap(t);
        EXPECT_EQ(counter.n, c.activations);
    }
}

TEST(ActivatorTest, ModeAnchorsTheButtonInItsCornerAndSizeSetsItsSide) {
    Engine::World world;
    auto* go = Engine::GameObject::Create("Activator");
    auto* activator = go->AddComponent<Activator>();
    auto* rt = Engine::UI::RectTransform::Of(go);
    // One point serves as both anchors and the pivot, with y 1 at the top. Equal anchors keep the
    // button from stretching with its parent, and a pivot in the same corner makes it grow
    // inwards.
    const std::pair<AnchorMode, Engine::Vector2> corners[] = {
        {AnchorMode::TopLeft, {0, 1}},
        {AnchorMode::TopRight, {1, 1}},
        {AnchorMode::BottomLeft, {0, 0}},
        {AnchorMode::BottomRight, {1, 0}},
    };
    for (auto [mode, point] : corners) {
        activator->SetMode(mode);
        EXPECT_EQ(rt->anchorMin, point);
        EXPECT_EQ(rt->anchorMax, point);
        EXPECT_EQ(rt->pivot, point);
    }
    // Another value is kept and moves nothing.
    activator->SetMode(static_cast<AnchorMode>(7));
    EXPECT_EQ(static_cast<int>(activator->Mode()), 7);
    // (1, 0) is what BottomRight, the last corner of the loop, left behind.
    EXPECT_EQ(rt->anchorMin, Engine::Vector2(1, 0));
    activator->SetSize(140);
    // One number sets both sides. As the anchors coincide, sizeDelta is the button's full size.
    EXPECT_EQ(rt->sizeDelta, Engine::Vector2(140, 140));
    EXPECT_FLOAT_EQ(activator->Size(), 140);
}

TEST(ActivatorTest, SettingsFileGivesCornerAndSizeAndAbsentFileGivesNothing) {
    const auto dir = std::filesystem::temp_directory_path() / "brisk-console-settings";
    std::filesystem::create_directories(dir);
    const auto file = (dir / "settings.json").string();
    { std::ofstream(file) << R"({"activatorMode": "BottomRight", "activatorSize": 150})"; }
    // The braces above close the stream first, so the whole text is in the file before it is
    // loaded.
    auto settings = OrvaConsoleSettings::Load(file);
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->activatorMode, AnchorMode::BottomRight);
    EXPECT_FLOAT_EQ(settings->activatorSize, 150);
    { std::ofstream(file) << R"({"activatorMode": "Middle", "activatorSize": 5})"; }
    // Opened after the valid load, so both warnings counted below come from the second file, one
    // for each bad value.
    Engine::LogCapture log;
    settings = OrvaConsoleSettings::Load(file);
    // Bad values do not reject the file: each falls back to its default, TopLeft and 100. Only an
    // absent file gives no settings at all.
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->activatorMode, AnchorMode::TopLeft);
    EXPECT_FLOAT_EQ(settings->activatorSize, 100);
    EXPECT_EQ(log.Count(Engine::LogType::Warning), 2);
    EXPECT_TRUE(log.Contains("activatorMode"));
    EXPECT_FALSE(OrvaConsoleSettings::Load((dir / "none.json").string()));
    // The shipped resource exists and is valid.
    EXPECT_TRUE(OrvaConsoleSettings::GetOrCreateSettings());
    std::filesystem::remove_all(dir);
}

}  // namespace
