// brisk-thrower: the game. Headless runs step a manual clock at 1/60 s per frame, so the same
// arguments always play out the same way.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/GameScene.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Random.h"
#include "engine/World.h"

namespace {

struct Options {
    bool headless = false;
    int frames = -1;  // -1: until the window closes (headless: 600 frames)
    std::string dataDir;
    unsigned seed = 1;
};

// Parses the command line; returns -1 to go on, or the exit status.
int Parse(int argc, char** argv, Options& o) {
    CLI::App app{"Brisk thrower: a first-person throwing game", "brisk-thrower"};
    app.add_flag("--headless", o.headless, "Run without a window on a manual clock");
    app.add_option("--frames", o.frames, "Stop after N frames")->check(CLI::Range(0, 1 << 30));
    app.add_option("--data-dir", o.dataDir, "Folder for the save file and preferences");
    app.add_option("--seed", o.seed, "Seed of the random generator");
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::fputs(app.help().c_str(), stdout);
        return 0;
    } catch (const CLI::ParseError& e) {
        std::fprintf(stderr, "brisk-thrower: %s (try --help)\n", e.what());
        return 2;
    }
    return -1;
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
    Engine::Application::SetBatchMode(true);

    Engine::World world;
    Brisk::RegisterGameScenes(world);
    world.LoadScene(0);
    int frames = opt.frames >= 0 ? opt.frames : 600;
    world.StepFrames(frames);
    Engine::Debug::Log("brisk-thrower: " + std::to_string(frames) + " frames played");
    return 0;
}
