// brisk-thrower in a web browser: the game on the page's canvas, driven by the browser's
// animation frames. The page's query gives the options (web/shell.html):
//   --autoplay          the bot plays
//   --seed N            seed of the random generator (default: from the clock)
//   --catalogue worlds  the world catalogue instead of the flat level list
// The content is preloaded at /content; saved data lives in /data, kept in IndexedDB.
#include <emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>

#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/Debug.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "engine/audio/AudioBackend.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Services.h"
#include "engine/platform/TouchInput.h"
#include "engine/platform/sdl/GlRenderer.h"
#include "engine/platform/web/WebAudio.h"
#include "engine/platform/web/WebCanvas.h"
#include "engine/platform/web/WebFrameLoop.h"
#include "engine/platform/web/WebHaptics.h"
#include "engine/platform/web/WebInput.h"
#include "engine/platform/web/WebServices.h"
#include "engine/render/RenderSystem.h"
#include "ui/GameInterface.h"
#include "ui/GameScene.h"

namespace {

struct Options {
    bool autoplay = false;
    unsigned seed = 0;
    bool seeded = false;
    std::string catalogue;
};

Options Parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc && argv[i + 1][0] != '-';
        if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--seed" && hasValue) {
            o.seed = static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 10));
            o.seeded = true;
        } else if (a == "--catalogue" && hasValue) {
            o.catalogue = argv[++i];
        } else {
            Engine::Debug::LogWarning("brisk-thrower: ignored page option " + a);
        }
    }
    return o;
}

// Everything the page keeps alive after main returns to the browser.
struct Game {
    std::unique_ptr<Engine::WebCanvas> canvas;
    std::unique_ptr<Engine::World> world;
};

void Fail(const std::string& why) {
    std::fprintf(stderr, "brisk-thrower: %s\n", why.c_str());
    EM_ASM(
        {
            if (Module.setStatus) Module.setStatus(UTF8ToString($0));
        },
        why.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    const Options opt = Parse(argc, argv);
    Engine::Application::SetContentPath("/content");
    Engine::Application::SetPersistentDataPath("/data");
    Engine::Application::SetBatchMode(false);
    Engine::Random::InitState(opt.seeded ? opt.seed : static_cast<unsigned>(std::time(nullptr)));
    Engine::Services::SetBackend(std::make_unique<Engine::WebServices>());
    if (Engine::WebHaptics::IsAvailable())
        Engine::Haptics::SetClient(std::make_unique<Engine::WebHaptics>());

    static Game game;
    std::string error;
    game.canvas = Engine::WebCanvas::Open("#canvas", &error);
    if (!game.canvas) {
        Fail(error);
        return 1;
    }
    auto renderer = Engine::GlRenderer::Create(true, &error);
    if (!renderer) {
        Fail("the renderer cannot start: " + error);
        return 1;
    }

    game.world = std::make_unique<Engine::World>(std::make_unique<Engine::RealClock>());
    Engine::World& world = *game.world;
    world.AddSystem(std::make_unique<Engine::RenderSystem>(std::move(renderer)));
    Engine::TouchInput::Install(world, std::make_unique<Engine::WebInput>(*game.canvas));
    if (auto audio = Engine::WebAudio::Open(&error))
        Engine::AudioBackend::SetCurrent(std::move(audio));
    else
        Engine::Debug::LogWarning("No sound: " + error);

    ShooterSceneOptions scene;
    scene.autoplay = opt.autoplay;
    scene.autoplaySeed = opt.seeded ? opt.seed : 1;
    if (opt.catalogue == "worlds") scene.catalogueFile = "levels/catalogue-worlds.json";
    Brisk::RegisterGameScenes(world, scene, Brisk::InterfaceSettingsFromContent());
    world.LoadScene(0);

    EM_ASM({
        if (Module.setStatus) Module.setStatus("");
    });
    // The frame count and the frames' total work time, for the page and its browser test.
    Engine::WebFrameLoop::Start(world, *game.canvas, [](double ms) {
        static int frames = 0;
        static double total = 0;
        total += ms;
        EM_ASM(
            {
                Module.briskFrames = $0;
                Module.briskWorkMs = $1;
            },
            ++frames, total);
    });
    return 0;
}
