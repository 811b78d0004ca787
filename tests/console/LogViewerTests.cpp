// The log viewer: severities, repeats counted on one line, collapsing identical lines, the
// severity and text filters, the memory cap, and the rows it shows.
#include <gtest/gtest.h>

#include "console/LogViewer.h"
#include "console/PerformanceOverlay.h"
#include "engine/Engine.h"
#include "engine/ui/UI.h"

using namespace OrvaGames::OrvaConsole;
using Engine::LogType;

namespace {

// Builds a bare viewer by hand, without the console around it. The popup badge is not wired here;
// the test that needs it adds its own.
class LogViewerTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto* root = Engine::UI::RectTransform::Create("Viewer", Engine::UI::Canvas::Create());
        {
            // The viewer's parts are all assigned inside this scope, and the first world step
            // comes after it has closed. Keep new parts in here as well.
            Engine::World::BuildScope scope(world);
            viewer = root->gameObject()->AddComponent<LogViewer>();
            // The list holds the addresses of the viewer's own fields, so the assignment through t
            // at the end of the loop stores the new toggle in the viewer.
            for (auto* t : {&viewer->showLogs, &viewer->showWarnings, &viewer->showErrors,
                            &viewer->collapse}) {
                auto* toggle = Engine::UI::RectTransform::Create("T", root)
                                   ->gameObject()
                                   ->AddComponent<Engine::UI::Toggle>();
                // Turns the three severity filters on and collapse off, without raising change
                // events during setup.
                toggle->SetIsOnWithoutNotify(t != &viewer->collapse);
                *t = toggle;
            }
            viewer->filterField = Engine::UI::RectTransform::Create("F", root)
                                      ->gameObject()
                                      ->AddComponent<Engine::UI::InputField>();
            // Three rows are fewer than the entries logged in the first test, which lets it check
            // which lines are dropped.
            for (int i = 0; i < 3; ++i)
                viewer->rows.emplace_back(Engine::UI::RectTransform::Create("Row", root)
                                              ->gameObject()
                                              ->AddComponent<Engine::UI::Text>());
        }
        world.Step();
    }
    // Lists the entries that pass the filters, independent of how many rows there are. The count
    // is added for repeats alone, so a single line reads "crash" and a double one "low fuel x2".
    std::vector<std::string> Shown() const {
        std::vector<std::string> out;
        for (const auto* e : viewer->VisibleEntries())
            out.push_back(e->message + (e->count > 1 ? " x" + std::to_string(e->count) : ""));
        return out;
    }
    Engine::LogCapture quiet;  // keeps the lines off stderr; the viewer still gets them
    // Declared after the capture and so destroyed before it: lines logged while the world is torn
    // down are still captured.
    Engine::World world;
    LogViewer* viewer = nullptr;
};

// A line equal to the one just before it raises that entry's count, while an equal line further
// back does not. The two "start" lines therefore stay apart until collapse merges them at the
// place of the first.
TEST_F(LogViewerTest, KeepsEveryLineWithItsSeverityAndCountsRepeats) {
    Engine::Debug::Log("start");
    Engine::Debug::LogWarning("low fuel");
    Engine::Debug::LogWarning("low fuel");
    Engine::Debug::LogError("crash");
    Engine::Debug::Log("start");
    Engine::Debug::LogVerbose("a sound started");  // diagnostics stay out
    EXPECT_EQ(Shown(), (std::vector<std::string>{"start", "low fuel x2", "crash", "start"}));
    // The counters count logged lines and not entries: the one "low fuel" entry adds 2 to the
    // warnings.
    EXPECT_EQ(viewer->count(LogViewer::kLog), 2);
    EXPECT_EQ(viewer->count(LogViewer::kWarning), 2);
    EXPECT_EQ(viewer->count(LogViewer::kError), 1);

    viewer->collapse->SetIsOn(true);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"start x2", "low fuel x2", "crash"}));
    viewer->collapse->SetIsOn(false);

    viewer->showLogs->SetIsOn(false);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"low fuel x2", "crash"}));
    viewer->showLogs->SetIsOn(true);
    viewer->filterField->SetText("CRA");  // any case
    EXPECT_EQ(Shown(), (std::vector<std::string>{"crash"}));
    viewer->filterField->SetText("");

    // The rows show the newest lines that pass, with their severity and count.
    world.Step();
    // Four entries pass but there are three rows, so the oldest, the first "start", drops out. The
    // rest run from oldest to newest.
    EXPECT_EQ(viewer->rows[0]->text, "[W] low fuel  (x2)");
    EXPECT_EQ(viewer->rows[1]->text, "[E] crash");
    EXPECT_EQ(viewer->rows[2]->text, "[L] start");
    // Empties the entries and sets the severity counters back to zero as well.
    viewer->Clear();
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(viewer->count(LogViewer::kError), 0);
}

TEST_F(LogViewerTest, MemoryIsCappedInLinesAndLength) {
    viewer->maxEntries = 100;
    viewer->maxMessageLength = 50;
    // The number makes each message different; equal lines would be counted on one entry and never
    // reach the cap.
    for (int i = 0; i < 10000; ++i) viewer->Add(LogType::Log, "line " + std::to_string(i));
    ASSERT_EQ(viewer->entries().size(), 100u);
    // 10000 lines with room for 100 leave numbers 9900 to 9999, since the oldest go first.
    EXPECT_EQ(viewer->entries().front().message, "line 9900");
    EXPECT_EQ(viewer->entries().back().message, "line 9999");
    // Dropping old entries does not lower the counter.
    EXPECT_EQ(viewer->count(LogViewer::kLog), 10000);
    viewer->Add(LogType::Error, std::string(500, 'e'));
    EXPECT_EQ(viewer->entries().back().message.size(), 50u);
}

TEST_F(LogViewerTest, BadgeCountsErrorsWhileTheWindowIsHidden) {
    auto* popupRt = Engine::UI::RectTransform::Create("Popup");
    viewer->popup = popupRt;
    viewer->popupText = popupRt->gameObject()->AddComponent<Engine::UI::Text>();
    // With the window hidden and the badge enabled, the badge still stays off until an error
    // arrives; a warning is not enough.
    viewer->SetLogWindowVisible(false);
    viewer->SetPopupEnabled(true);
    EXPECT_FALSE(popupRt->gameObject()->activeSelf());
    viewer->Add(LogType::Warning, "hm");
    EXPECT_FALSE(popupRt->gameObject()->activeSelf());
    viewer->Add(LogType::Error, "bad");
    viewer->Add(LogType::Error, "worse");
    EXPECT_TRUE(popupRt->gameObject()->activeSelf());
    EXPECT_EQ(viewer->popupText->text, "! 2");
    viewer->SetLogWindowVisible(true);  // seen
    EXPECT_FALSE(popupRt->gameObject()->activeSelf());
}

TEST(PerformanceOverlayTest, FramesPerSecondAndThe99thPercentile) {
    Engine::World world;
    auto* overlay = Engine::GameObject::Create("Perf")->AddComponent<PerformanceOverlay>();
    // More samples than the overlay keeps, so the count must stop at kSamples.
    for (int i = 0; i < 200; ++i) overlay->AddSample(i % 50 == 0 ? 0.1f : 0.02f);
    EXPECT_EQ(overlay->sampleCount(), PerformanceOverlay::kSamples);
    EXPECT_NEAR(overlay->fps(), 50.0f, 6.0f);  // mostly 20 ms frames
    // 3 slow frames of the 120 kept: the 99th percentile is one of them.
    EXPECT_NEAR(overlay->p99Milliseconds(), 100.0f, 0.01f);
    // Enough new samples to push out the 100 ms frames; if one were left, the percentile would
    // stay far above 16.667 ms.
    for (int i = 0; i < 120; ++i) overlay->AddSample(1.0f / 60.0f);
    EXPECT_NEAR(overlay->fps(), 60.0f, 0.5f);
    EXPECT_NEAR(overlay->p99Milliseconds(), 16.667f, 0.01f);
    // Memory use differs from run to run, so this checks for a plausible minimum of 1 MiB and not
    // an exact figure.
    EXPECT_GT(PerformanceOverlay::MemoryInUse(), 1024u * 1024u);
}

// The audio cell reads volume and level, and the bar spans -60..0 dB.
TEST(PerformanceOverlayTest, AudioVolumeAndOutputLevel) {
    // The level is 20 * log10(peak): 0.1 gives -20 dB, and the bar shows (-20 + 60) / 60 = 2/3. A
    // peak of 0.0005 is about -66 dB, below the scale, and reads as silent, while 0.001 is -60 dB
    // and still gets its number with an empty bar. A negative peak leaves the level out.
    struct Case {
        float volume, peak;
        const char* text;
        float bar;
    } cases[] = {
        {0.8f, -1.0f, "Vol 80%", 0.0f},         // the backend cannot measure
        {1.0f, 0.0f, "Vol 100%  silent", 0.0f},  // nothing playing
        {1.0f, 0.0005f, "Vol 100%  silent", 0.0f},
        {0.5f, 1.0f, "Vol 50%  0 dB", 1.0f},
        {1.0f, 0.1f, "Vol 100%  -20 dB", 2.0f / 3.0f},
        {1.0f, 0.001f, "Vol 100%  -60 dB", 0.0f},
    };
    for (const Case& c : cases) {
        char text[64];
        PerformanceOverlay::FormatAudio(c.volume, c.peak, text, sizeof text);
        EXPECT_STREQ(text, c.text) << c.peak;
        // The fraction depends on the peak alone: at half volume a peak of 1 still fills the bar.
        EXPECT_NEAR(PerformanceOverlay::MeterFraction(c.peak), c.bar, 1e-4f) << c.peak;
    }
}

}  // namespace
