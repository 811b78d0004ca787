// brisk-thrower: the game. Headless runs step a manual clock at 1/60 s per frame, so the same
// arguments always play out the same way. With a window the loop follows the real clock,
// except when taking a screenshot: then frames are 1/60 s apart too, so frame N always shows
// the same moment. --summary writes a JSON report of the run at exit (app/RunSummary.h).
// --scene picks the shooter (the default) or one of the templates built on the framework.
#include <CLI/CLI.hpp>
#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#endif
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "app/CaptureRun.h"
#include "app/RunSummary.h"
#include "app/TestScene.h"
#include "app/TestSceneFallback.h"
#include "console/ConsoleBootStrap.h"
#include "console/DebugWidgetsGallery.h"
#include "console/LogViewer.h"
#include "console/OrvaConsoleTemplate.h"
#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/Debug.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "engine/audio/AudioBackend.h"
#include "engine/platform/Keyboard.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Services.h"
#include "engine/platform/TouchInput.h"
#include "engine/platform/TouchScript.h"
#include "engine/platform/sdl/FrameCapture.h"
#include "engine/platform/sdl/GlRenderer.h"
#include "engine/platform/sdl/SdlAudio.h"
#include "engine/platform/sdl/SdlDeviceQuery.h"
#include "engine/platform/sdl/SdlFrameLoop.h"
#include "engine/platform/sdl/SdlInput.h"
#include "engine/platform/sdl/SdlServices.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "framework/LanguageManager.h"
#include "framework/Loader.h"
#include "framework/SaveManager.h"
#include "templates/demo/DemoScene.h"
#include "templates/joystick/JoystickScene.h"
#include "templates/runner/RunnerScene.h"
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
    std::string content;     // content folder; empty: Application's default
    std::string summary;     // run summary file; empty: none
    // "levels" (the flat list) or "worlds" (worlds of step levels)
    std::string catalogue = "levels";
    bool console = false;           // the debug console starts open
    bool consoleWidgets = false;    // the panel shows its widget gallery
    CaptureArgs capture;            // --capture DIR --capture-frames N [--capture-fps F]
    std::string scene = "shooter";  // shooter | runner | joystick | demo
};

// "120,60" -> top 120, bottom 60 pixels; false for anything else or negative values.
bool ParseInsets(const std::string& text, Engine::ScreenInsets& insets) {
    float top = 0, bottom = 0;
    char comma = 0, rest = 0;
    // The fourth conversion is there to catch trailing text: "120,60" fills three fields and
    // passes, "120,60x" fills four and "120" just one, so both are refused.
    if (std::sscanf(text.c_str(), "%f%c%f%c", &top, &comma, &bottom, &rest) != 3 || comma != ',')
        return false;
    // Phrased as what must hold, so that a NaN, which fails every comparison, is refused too. The
    // caller's insets are written after all checks have passed.
    if (!(top >= 0 && bottom >= 0 && top < 4096 && bottom < 4096)) return false;
    insets.top = top;
    insets.bottom = bottom;
    return true;
}

// "540x960" -> 540, 960; false for anything else or sizes outside 64..8192.
bool ParseSize(const std::string& text, int& w, int& h) {
    int a = 0, b = 0;
    char x = 0, rest = 0;
    // Same trailing-text check as in ParseInsets: "540x960" fills three fields, "540x960p" fills
    // four. A capital X is accepted.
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
    app.add_option("--data-dir", o.dataDir, "Folder for the save file and preferences")
        ->type_name("DIR");
    app.add_option("--seed", o.seed, "Seed of the random generator");
    app.add_option("--size", o.size, "Window size in points, WxH (default 540x960)");
    app.add_option("--screenshot", o.screenshot, "Write a frame to this PNG file, then exit")
        ->type_name("FILE");
    app.add_option("--screenshot-frame", o.screenshotFrame, "Frame to capture (default 60)")
        ->check(CLI::Range(1, 1 << 30));
    app.add_flag("--test-scene", o.testScene, "Show the renderer's test scene");
    app.add_option("--scene", o.scene,
                   "Game to play: shooter (the default), or a template: runner, joystick, demo")
        ->check(CLI::IsMember({"shooter", "runner", "joystick", "demo"}));
    app.add_flag("--autoplay", o.autoplay, "A bot plays: it aims at live enemies and throws");
    app.add_option("--touch-script", o.touchScript, "Play touches from a script file")
        ->type_name("FILE");
    app.add_option("--safe-insets", o.safeInsets,
                   "Keep TOP,BOTTOM pixels clear as a notch and home bar would");
    app.add_flag("--console", o.console,
                 "Start with the debug console open (three taps on its corner button toggle it)");
    app.add_flag("--console-widgets", o.consoleWidgets,
                 "The debug panel starts with a gallery of its widget kinds (group Widgets)");
    app.add_option("--language", o.language, "Language of the texts (English, French ...)");
    app.add_option("--content", o.content,
                   "Content folder (default: the build's content/, or $BRISK_CONTENT_DIR)")
        ->type_name("DIR");
    app.add_option("--summary", o.summary,
                   "At exit, write a JSON summary of the run (state hash, frame times ...)")
        ->type_name("FILE");
    app.add_option("--catalogue", o.catalogue,
                   "Level catalogue: levels (a list that repeats, default) or worlds (worlds of "
                   "step levels with bonus and boss levels)")
        ->check(CLI::IsMember({"levels", "worlds"}));
    AddCaptureOptions(app, o.capture);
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
    if (!o.content.empty()) {
        std::error_code ec;
        if (!std::filesystem::is_directory(o.content, ec)) {
            std::fprintf(stderr, "brisk-thrower: --content wants a folder, and %s is not one\n",
                         o.content.c_str());
            return 2;
        }
    }
    if (!o.summary.empty()) {
        // Checked now rather than after the whole run.
        std::error_code ec;
        std::filesystem::path folder = std::filesystem::path(o.summary).parent_path();
        if (std::filesystem::is_directory(o.summary, ec) ||
            (!folder.empty() && !std::filesystem::is_directory(folder, ec))) {
            std::fprintf(
                stderr, "brisk-thrower: --summary cannot be written to %s: %s\n", o.summary.c_str(),
                std::filesystem::is_directory(o.summary, ec) ? "it is a folder" : "no such folder");
            return 2;
        }
    }
    if (o.headless && !o.screenshot.empty()) {
        std::fprintf(stderr,
                     "brisk-thrower: --screenshot needs a renderer; drop --headless and set "
                     "SDL_VIDEODRIVER=offscreen to run without a display\n");
        return 2;
    }
    if (int status = CheckCaptureArgs(o.capture, o.headless, !o.screenshot.empty()); status >= 0)
        return status;
    return -1;
}

// The touches of --touch-script; null when the script has a problem, which the reader has
// already logged (once per problem). A script is played whole or not at all: a replay missing
// some of its lines would not be the recorded game.
std::unique_ptr<Engine::TouchScript> LoadTouchScript(const std::string& path) {
    std::string error;
    Engine::TouchScript script = Engine::TouchScript::FromFile(path, &error);
    if (!error.empty()) return nullptr;
    return std::make_unique<Engine::TouchScript>(std::move(script));
}

// A template's scene with the game's interface, after the boot scene.
void RegisterTemplateScenes(Engine::World& world, const Options& opt) {
    Brisk::RegisterBootScene(world, 1);
    Brisk::TemplateSceneOptions options;
    options.autoplay = opt.autoplay;
    options.autoplaySeed = opt.seed;
    Brisk::InterfaceSettings interface = Brisk::InterfaceSettingsFromContent();
    // The templates are steered by dragging: the top HUD's stick shows where the finger is.
    interface.game.showVirtualStick = true;
    const std::string which = opt.scene;
    world.RegisterScene("Game", [which, options, interface](Engine::Scene& scene) {
        if (which == "runner") Brisk::BuildRunnerScene(scene, options);
        if (which == "joystick") Brisk::BuildJoystickScene(scene, options);
        if (which == "demo") Brisk::Demo::BuildDemoScene(scene, options);
        Brisk::BuildGameInterface(interface);
    });
}

// Loads the game (boot scene first), or the test scene when asked.
void LoadScenes(Engine::World& world, const Options& opt) {
    if (opt.scene == "shooter") {
        ShooterSceneOptions game;
        game.autoplay = opt.autoplay;
        game.autoplaySeed = opt.seed;
        if (opt.catalogue == "worlds") game.catalogueFile = "levels/catalogue-worlds.json";
        Brisk::RegisterGameScenes(world, game, Brisk::InterfaceSettingsFromContent());
    } else {
        RegisterTemplateScenes(world, opt);
    }
    int test = Brisk::RegisterTestScene(world);
    world.LoadScene(opt.testScene ? test : 0);
    // The debug console comes once the first scene has loaded, and stays across scene loads.
    OrvaGames::OrvaConsole::OrvaConsoleTemplate::Register();
    if (opt.consoleWidgets) OrvaGames::OrvaConsole::DebugWidgetsGallery::Register();
    OrvaGames::OrvaConsole::ConsoleBootStrap::OnRuntimeMethodLoad(opt.console);
}

// `script`: the touches to play instead of the window's mouse and touch screen, or null.
int RunWindowed(const Options& opt, std::unique_ptr<Engine::TouchScript> script,
                RunSummary* summary) {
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
    // The console's creative tools start and stop the same capture as --capture.
    Engine::FrameCapture::InstallControl();

    const bool shot = !opt.screenshot.empty();
    const bool capture = opt.capture.wanted();
    std::unique_ptr<Engine::Clock> clock;
    // Screenshots and captures play on a manual clock: frame N is the same moment on any machine.
    if (!shot && !capture) clock = std::make_unique<Engine::RealClock>();
    // The save is written off the frame (a slow disk must not freeze a win); declared before
    // the world, so the last writes are on the disk before the thread stops.
    struct BackgroundSaves {
        BackgroundSaves() { Brisk::SaveManager::SetWriteInBackground(true); }
        ~BackgroundSaves() { Brisk::SaveManager::SetWriteInBackground(false); }
    } backgroundSaves;
    // Declared after the window, so the world (and the GL objects it holds) goes first.
    Engine::World world(std::move(clock));
    // Until gameplay draws something, the window shows the test scene.
    if (!opt.testScene) world.AddSystem(std::make_unique<Brisk::TestSceneFallback>());
    world.AddSystem(std::make_unique<Engine::RenderSystem>(std::move(renderer)));
    // Touches and the mouse reach the game through the touch list (or a script's touches take
    // their place); the scene replaces the source with its own under --autoplay.
    if (script)
        Engine::TouchInput::Install(world, std::move(script));
    else
        Engine::TouchInput::Install(world, Engine::SdlInput::Attach(*window));
    if (auto audio = Engine::SdlAudio::Open(&error))
        Engine::AudioBackend::SetCurrent(std::move(audio));
    else
        Engine::Debug::LogWarning("No sound: " + error);
    Engine::KeyboardInput::Install(world);
    LoadScenes(world, opt);

    Engine::FrameLoopOptions lo;
    lo.frames = opt.frames;
    lo.screenshotPath = opt.screenshot;
    lo.screenshotFrame = opt.screenshotFrame;
    lo.pace = !shot && !capture;
    if (capture) {
        if (int status = StartCapture(opt.capture); status >= 0) return status;
        if (lo.frames < 0) lo.frames = opt.capture.frames;
    }
    if (summary) {
        lo.onFrameStart = [summary] { summary->FrameStarted(); };
        lo.onFrameShown = [summary] { summary->FrameShown(); };
    }
    int status = Engine::SdlFrameLoop::Run(world, *window, *gl, lo);
    if (capture) status = FinishCapture(opt.capture, status);
    if (summary) summary->CaptureEndState();
    return status;
}

int RunHeadless(const Options& opt, std::unique_ptr<Engine::TouchScript> script,
                RunSummary* summary) {
    Engine::Application::SetBatchMode(true);
    // The window's size (540x960 unless --size), so a headless run lays out what a window shows.
    Engine::Screen::SetResolution(opt.width, opt.height);

    Engine::World world;
    world.AddSystem(
        std::make_unique<Engine::RenderSystem>(std::make_unique<Engine::NullRenderer>()));
    if (!script) script = std::make_unique<Engine::TouchScript>();
    Engine::TouchInput::Install(world, std::move(script));
    Engine::KeyboardInput::Install(world);
    LoadScenes(world, opt);
    const int frames = opt.frames >= 0 ? opt.frames : 600;
    for (int i = 0; i < frames; ++i) {
        if (summary) summary->FrameStarted();
        world.Step();
        if (summary) summary->FrameShown();
    }
    Engine::Application::OnQuitting.Raise();
    if (summary) summary->CaptureEndState();
    Engine::Debug::Log("brisk-thrower: " + std::to_string(frames) + " frames played");
    return 0;
}

// Frames the run will play, or -1 when the window decides.
int ExpectedFrames(const Options& opt) {
    if (opt.headless) return opt.frames >= 0 ? opt.frames : 600;
    if (!opt.screenshot.empty())
        return opt.frames >= 0 ? std::min(opt.frames, opt.screenshotFrame) : opt.screenshotFrame;
    if (opt.capture.wanted()) return opt.frames >= 0 ? opt.frames : opt.capture.frames;
    return opt.frames;
}

// A template is a game of its own: its save, settings and analytics go in a folder named after
// it inside the data folder, so playing one never moves the shooter's level or coins.
bool UseSceneDataFolder(const Options& opt) {
    if (opt.scene == "shooter") return true;
    const std::filesystem::path base = Engine::Application::persistentDataPath();
    if (base.empty()) return true;
    const std::filesystem::path folder = base / opt.scene;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        std::fprintf(stderr, "brisk-thrower: cannot use data folder %s: %s\n",
                     folder.string().c_str(), ec.message().c_str());
        return false;
    }
    Engine::Application::SetPersistentDataPath(folder.string());
    return true;
}

#if defined(__SANITIZE_ADDRESS__)
// Sanitizer builds keep the GL driver's libraries mapped after SDL lets go of them: the leak
// checker then names the driver for its own allocations at exit (which tools/test's
// suppressions leave out) instead of an unloaded module it cannot tell from ours.
void PinGlDriversForLeakChecks() {
    for (const char* lib :
         {"libEGL.so.1", "libEGL_mesa.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
        dlopen(lib, RTLD_NOW | RTLD_NODELETE);
}
#else
void PinGlDriversForLeakChecks() {}
#endif

}  // namespace

int main(int argc, char** argv) {
    PinGlDriversForLeakChecks();
    const RunSummary::Clock::time_point launch = RunSummary::Clock::now();
    Options opt;
    if (int status = Parse(argc, argv, opt); status >= 0) return status;
    // The console's log viewer shows the start-up lines too.
    OrvaGames::OrvaConsole::LogViewer::CaptureEarlyLines();
    if (!opt.content.empty()) Engine::Application::SetContentPath(opt.content);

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
    std::unique_ptr<Engine::TouchScript> script;
    if (!opt.touchScript.empty()) {
        script = LoadTouchScript(opt.touchScript);
        if (!script) return 2;
    }

    std::unique_ptr<RunSummary> summary;
    if (!opt.summary.empty()) {
        summary = std::make_unique<RunSummary>(launch, ExpectedFrames(opt));
        summary->seed = opt.seed;
        summary->headless = opt.headless;
        summary->scene = opt.scene;
    }
    // The console's information panels ask SDL for the device kind, sound device and battery.
    Engine::DeviceQuery::SetCurrent(std::make_unique<Engine::SdlDeviceQuery>());
    int status = 0;
    if (!opt.headless) {
        Engine::Services::SetBackend(std::make_unique<Engine::SdlServices>());
        if (opt.dataDir.empty()) Engine::SdlServices::ApplyDefaultDataPath();
        status = UseSceneDataFolder(opt) ? RunWindowed(opt, std::move(script), summary.get()) : 2;
    } else {
        if (opt.dataDir.empty()) Engine::SdlServices::ApplyDefaultDataPath();
        status = UseSceneDataFolder(opt) ? RunHeadless(opt, std::move(script), summary.get()) : 2;
    }
    if (summary) {
        summary->exitStatus = status;
        if (!summary->Write(opt.summary) && status == 0) status = 1;
    }
    return status;
}
