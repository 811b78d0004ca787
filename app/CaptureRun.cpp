/*
 * Turns the --capture options into a run of Engine::FrameCapture and maps each outcome to an exit
 * status. The order matters: add the options before parsing, check them after it, start before the
 * first frame and finish after the loop. Checking and starting share one convention, where -1
 * means carry on and 2 means stop with the reason already on stderr. Finishing instead returns the
 * final status of the run.
 */
#include "app/CaptureRun.h"

#include <CLI/CLI.hpp>
#include <cstdio>

#include "engine/Debug.h"
#include "engine/platform/sdl/FrameCapture.h"

void AddCaptureOptions(CLI::App& app, CaptureArgs& args) {
    app.add_option("--capture", args.folder,
                   "Write frames as numbered PNGs into this folder, 1/F s of game time apart "
                   "(and capture.mp4 when ffmpeg is installed)")
        ->type_name("DIR");
    app.add_option("--capture-frames", args.frames, "Frames to capture")
        ->check(CLI::Range(1, 1 << 24));
    app.add_option("--capture-fps", args.fps, "Frames per second of game time (default 60)")
        ->check(CLI::Range(1.0, 1000.0));
}

int CheckCaptureArgs(const CaptureArgs& args, bool headless, bool screenshot) {
    // Without a folder the one mistake left is a frame count on its own. The count stays 0 unless
    // the option was given, since the parser accepts nothing below 1.
    if (!args.wanted()) {
        if (args.frames > 0) {
            std::fprintf(stderr, "brisk-thrower: --capture-frames needs --capture DIR\n");
            return 2;
        }
        return -1;
    }
    if (args.frames <= 0) {
        std::fprintf(stderr, "brisk-thrower: --capture needs --capture-frames N\n");
        return 2;
    }
    if (headless) {
        std::fprintf(stderr,
                     "brisk-thrower: --capture needs a renderer; drop --headless and set "
                     "SDL_VIDEODRIVER=offscreen to run without a display\n");
        return 2;
    }
    if (screenshot) {
        std::fprintf(stderr, "brisk-thrower: --capture and --screenshot cannot be combined\n");
        return 2;
    }
    return -1;
}

int StartCapture(const CaptureArgs& args) {
    Engine::FrameCapture::Options o;
    o.folder = args.folder;
    o.frames = args.frames;
    o.fps = args.fps;
    std::string error;
    if (Engine::FrameCapture::Start(o, &error)) return -1;
    std::fprintf(stderr, "brisk-thrower: --capture: %s\n", error.c_str());
    return 2;
}

int FinishCapture(const CaptureArgs& args, int status) {
    std::string error;
    const int taken = Engine::FrameCapture::framesTaken();
    if (!Engine::FrameCapture::Stop(&error)) {
        Engine::Debug::LogError("capture failed: " + error);
        // A status that is already nonzero wins over the capture failure: 3 stays 3, while 0
        // becomes 1.
        return status ? status : 1;
    }
    std::string video = Engine::FrameCapture::videoPath();
    Engine::Debug::Log(
        "capture: " + std::to_string(taken) + " frames written to " + args.folder +
        (video.empty() ? std::string(" (no ffmpeg: no video)") : ", video " + video));
    return status;
}
