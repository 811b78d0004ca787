// brisk-thrower: the game. Headless runs step a manual clock at 1/60 s per frame, so the same
// arguments always play out the same way. With a window the loop follows the real clock,
// except when taking a screenshot: then frames are 1/60 s apart too, so frame N always shows
// the same moment.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "app/TestScene.h"
#include "app/TestSceneFallback.h"
#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/Debug.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "engine/audio/AudioBackend.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Services.h"
#include "engine/platform/TouchInput.h"
#include "engine/platform/TouchScript.h"
#include "engine/platform/sdl/GlRenderer.h"
#include "engine/platform/sdl/SdlAudio.h"
#include "engine/platform/sdl/SdlFrameLoop.h"
#include "engine/platform/sdl/SdlInput.h"
#include "engine/platform/sdl/SdlServices.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "framework/LanguageManager.h"
#include "ui/GameInterface.h"
#include "ui/GameScene.h"

namespace {

struct Options {
    bool headless = false;
    int frames = -1;  // -1: until the window closes (headless: 600 frames)
    std::string dataDir;
    unsigned seed = 1;
    std::string size;  // "WxH"
    int width = 540, height = 960;
    bool sizeGiven = false;
    std::string screenshot;
    int screenshotFrame = 60;
    bool testScene = false;
    bool autoplay = false;
    std::string touchScript;
    std::string language;
    std::string safeInsets;  // "top,bottom" pixels
};

// "120,60" -> top 120, bottom 60 pixels; false for anything else or negative values.
bool ParseInsets(const std::string& text, Engine::ScreenInsets& insets) {
    float top = 0, bottom = 0;
    char comma = 0, rest = 0;
    if (std::sscanf(text.c_str(), "%f%c%f%c", &top, &comma, &bottom, &rest) != 3 || comma != ',')
        return false;
    if (!(top >= 0 && bottom >= 0 && top < 4096 && bottom < 4096)) return false;
    insets.top = top;
    insets.bottom = bottom;
    return true;
}

// "540x960" -> 540, 960; false for anything else or sizes outside 64..8192.
bool ParseSize(const std::string& text, int& w, int& h) {
    int a = 0, b = 0;
    char x = 0, rest = 0;
    if (std::sscanf(text.c_str(), "%d%c%d%c", &a, &x, &b, &rest) != 3 || (x != 'x' && x != 'X'))
        return false;
    if (a < 64 || b < 64 || a > 8192 || b > 8192) return false;
    w = a, h = b;
    return true;
}

// Parses the command line; returns -1 to go on, or the exit status.
int Parse(int argc, char** argv, Options& o) {
    CLI::App app{"Brisk thrower: a first-person throwing game", "brisk-thrower"};
    app.add_flag("--headless", o.headless, "Run without a window on a manual clock");
    app.add_option("--frames", o.frames, "Stop after N frames")->check(CLI::Range(0, 1 << 30));
    app.add_option("--data-dir", o.dataDir, "Folder for the save file and preferences");
    app.add_option("--seed", o.seed, "Seed of the random generator");
    app.add_option("--size", o.size, "Window size in points, WxH (default 540x960)");
    app.add_option("--screenshot", o.screenshot, "Write a frame to this PNG file, then exit");
    app.add_option("--screenshot-frame", o.screenshotFrame, "Frame to capture (default 60)")
        ->check(CLI::Range(1, 1 << 30));
    app.add_flag("--test-scene", o.testScene, "Show the renderer's test scene");
    app.add_flag("--autoplay", o.autoplay, "A bot plays: it aims at live enemies and throws");
    app.add_option("--touch-script", o.touchScript, "Play touches from a script file");
    app.add_option("--safe-insets", o.safeInsets,
                   "Keep TOP,BOTTOM pixels clear as a notch and home bar would");
    app.add_option("--language", o.language, "Language of the texts (English, French ...)");
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::fputs(app.help().c_str(), stdout);
        return 0;
    } catch (const CLI::ParseError& e) {
        std::fprintf(stderr, "brisk-thrower: %s (try --help)\n", e.what());
        return 2;
    }
    if (!o.size.empty()) {
        if (!ParseSize(o.size, o.width, o.height)) {
            std::fprintf(stderr, "brisk-thrower: --size wants WxH between 64 and 8192, not %s\n",
                         o.size.c_str());
            return 2;
        }
        o.sizeGiven = true;
    }
    if (!o.safeInsets.empty()) {
        Engine::ScreenInsets insets;
        if (!ParseInsets(o.safeInsets, insets)) {
            std::fprintf(stderr, "brisk-thrower: --safe-insets wants TOP,BOTTOM pixels, not %s\n",
                         o.safeInsets.c_str());
            return 2;
        }
        Engine::Screen::SetSimulatedInsets(insets);
    }
    if (o.headless && !o.screenshot.empty()) {
        std::fprintf(stderr,
                     "brisk-thrower: --screenshot needs a renderer; drop --headless and set "
                     "SDL_VIDEODRIVER=offscreen to run without a display\n");
        return 2;
    }
    return -1;
}

// The touches of --touch-script (none without it); null, with the problem printed, when the
// file is bad.
std::unique_ptr<Engine::TouchScript> LoadTouchScript(const Options& opt) {
    Engine::TouchScript script;
    if (!opt.touchScript.empty()) {
        std::string error;
        script = Engine::TouchScript::FromFile(opt.touchScript, &error);
        if (!error.empty()) {
            std::fprintf(stderr, "brisk-thrower: %s\n", error.c_str());
            return nullptr;
        }
    }
    return std::make_unique<Engine::TouchScript>(std::move(script));
}

// Loads the game (boot scene first), or the test scene when asked.
void LoadScenes(Engine::World& world, const Options& opt) {
    ShooterSceneOptions game;
    game.autoplay = opt.autoplay;
    game.autoplaySeed = opt.seed;
    Brisk::RegisterGameScenes(world, game, Brisk::InterfaceSettingsFromContent());
    int test = Brisk::RegisterTestScene(world);
    world.LoadScene(opt.testScene ? test : 0);
}

int RunWindowed(const Options& opt) {
    Engine::WindowOptions wo;
    wo.width = opt.width;
    wo.height = opt.height;
    wo.title = "Brisk";
    std::string error;
    auto window = Engine::SdlWindow::Open(wo, &error);
    if (!window) {
        std::fprintf(stderr,
                     "brisk-thrower: %s; run with --headless, or set SDL_VIDEODRIVER=offscreen\n",
                     error.c_str());
        return 1;
    }
    auto renderer = Engine::GlRenderer::Create(window->isGles(), &error);
    if (!renderer) {
        std::fprintf(stderr, "brisk-thrower: the renderer cannot start: %s\n", error.c_str());
        return 1;
    }
    Engine::GlRenderer* gl = renderer.get();
    Engine::Application::SetBatchMode(false);

    const bool shot = !opt.screenshot.empty();
    std::unique_ptr<Engine::Clock> clock;
    if (!shot) clock = std::make_unique<Engine::RealClock>();
    // Declared after the window, so the world (and the GL objects it holds) goes first.
    Engine::World world(std::move(clock));
    // Until gameplay draws something, the window shows the test scene.
    if (!opt.testScene) world.AddSystem(std::make_unique<Brisk::TestSceneFallback>());
    world.AddSystem(std::make_unique<Engine::RenderSystem>(std::move(renderer)));
    // Touches and the mouse reach the game through the touch list (or a script's touches take
    // their place); the scene replaces the source with its own under --autoplay.
    if (opt.touchScript.empty()) {
        Engine::TouchInput::Install(world, Engine::SdlInput::Attach(*window));
    } else {
        auto script = LoadTouchScript(opt);
        if (!script) return 2;
        Engine::TouchInput::Install(world, std::move(script));
    }
    if (auto audio = Engine::SdlAudio::Open(&error))
        Engine::AudioBackend::SetCurrent(std::move(audio));
    else
        Engine::Debug::LogWarning("No sound: " + error);
    LoadScenes(world, opt);

    Engine::FrameLoopOptions lo;
    lo.frames = opt.frames;
    lo.screenshotPath = opt.screenshot;
    lo.screenshotFrame = opt.screenshotFrame;
    lo.pace = !shot;
    return Engine::SdlFrameLoop::Run(world, *window, *gl, lo);
}

}  // namespace

int main(int argc, char** argv) {
    Options opt;
    if (int status = Parse(argc, argv, opt); status >= 0) return status;

    if (!opt.dataDir.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(opt.dataDir, ec);
        if (ec) {
            std::fprintf(stderr, "brisk-thrower: cannot use data folder %s: %s\n",
                         opt.dataDir.c_str(), ec.message().c_str());
            return 2;
        }
        Engine::Application::SetPersistentDataPath(opt.dataDir);
    }
    Engine::Random::InitState(opt.seed);
    if (!opt.language.empty()) Brisk::LanguageManager::SetLanguageOverride(opt.language);
    if (!opt.headless) {
        Engine::Services::SetBackend(std::make_unique<Engine::SdlServices>());
        if (opt.dataDir.empty()) Engine::SdlServices::ApplyDefaultDataPath();
        return RunWindowed(opt);
    }
    if (opt.dataDir.empty()) Engine::SdlServices::ApplyDefaultDataPath();

    Engine::Application::SetBatchMode(true);
    if (opt.sizeGiven) Engine::Screen::SetResolution(opt.width, opt.height);

    Engine::World world;
    world.AddSystem(
        std::make_unique<Engine::RenderSystem>(std::make_unique<Engine::NullRenderer>()));
    auto script = LoadTouchScript(opt);
    if (!script) return 2;
    Engine::TouchInput::Install(world, std::move(script));
    LoadScenes(world, opt);
    int frames = opt.frames >= 0 ? opt.frames : 600;
    world.StepFrames(frames);
    Engine::Application::OnQuitting.Raise();
    Engine::Debug::Log("brisk-thrower: " + std::to_string(frames) + " frames played");
    return 0;
}
