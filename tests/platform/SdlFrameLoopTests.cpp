// The windowed frame loop's lifecycle moments: the system's "going to the background" and
// "terminating" reach Application's events between frames, and the end of the loop is
// announced once, however it ends.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Time.h"
#include "engine/platform/sdl/SdlFrameLoop.h"
#include "tests/platform/GlTestFixture.h"

namespace {

// These tests run the real frame loop on the window and GL context that GlTest opens, with two
// plain callbacks recording Application's events into g_moments. Each table row loads SDL's queue,
// runs the loop to its end, then checks the return value, the number of frames stepped and the
// moments in the order they arrived. The list is global because the callbacks are free functions,
// so it is cleared before each run.
std::vector<std::string> g_moments;
void OnBackground() { g_moments.push_back("background"); }
void OnQuit() { g_moments.push_back("quit"); }

class SdlFrameLoopTest : public BriskTest::GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        g_moments.clear();
        Engine::Application::OnWillEnterBackground.Add(&OnBackground);
        Engine::Application::OnQuitting.Add(&OnQuit);
    }
    // Application's events are static and outlive the fixture; handlers left registered would
    // still be called in later tests of the same process.
    void TearDown() override {
        Engine::Application::OnWillEnterBackground.Remove(&OnBackground);
        Engine::Application::OnQuitting.Remove(&OnQuit);
        GlTest::TearDown();
    }
};

TEST_F(SdlFrameLoopTest, SystemMomentsReachTheApplicationAndTheEndIsAnnouncedOnce) {
    struct Case {
        const char* name;
        std::vector<Uint32> pushed;  // SDL events waiting before the first frame
        int frames;                  // the loop's frame limit
        std::vector<std::string> moments;
        int framesRun;
    };
    // Where a row expects 0 frames its limit is 50, so the loop can only have stopped because of
    // the event, not the limit.
    const Case cases[] = {
        {"frame limit reached", {}, 3, {"quit"}, 3},
        {"going to the background", {SDL_APP_WILLENTERBACKGROUND}, 3, {"background", "quit"}, 3},
        {"the system ends the application", {SDL_APP_TERMINATING}, 50, {"quit"}, 0},
        {"background, then the window closes",
         {SDL_APP_WILLENTERBACKGROUND, SDL_QUIT},
         50,
         {"background", "quit"},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_moments.clear();
        // Events left over from opening the window or from the previous row would mix with this
        // row's; a stale SDL_QUIT, for instance, would end the run early.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        for (Uint32 type : c.pushed) {
            SDL_Event e{};
            e.type = type;
            ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
        }
        Engine::FrameLoopOptions o;
        o.frames = c.frames;
        o.pace = false;
        // The frame count carries on from row to row, so only the difference belongs to this run.
        const int before = Engine::Time::frameCount();
        EXPECT_EQ(Engine::SdlFrameLoop::Run(*world, *window, *gl, o), 0);
        EXPECT_EQ(Engine::Time::frameCount() - before, c.framesRun);
        EXPECT_EQ(g_moments, c.moments);
    }
}

}  // namespace
