#pragma once
// The game's --capture options: frames of the game written as numbered PNGs (and a video when
// ffmpeg is installed) at a fixed step of game time, through Engine::FrameCapture.
#include <string>

namespace CLI {
class App;
}

struct CaptureArgs {
    std::string folder;  // --capture DIR; empty: no capture
    int frames = 0;      // --capture-frames N
    double fps = 60;     // --capture-fps F
    bool wanted() const { return !folder.empty(); }
};

void AddCaptureOptions(CLI::App& app, CaptureArgs& args);
// After parsing: -1 to go on, or 2 with one line printed when the options do not fit together.
int CheckCaptureArgs(const CaptureArgs& args, bool headless, bool screenshot);
// Before the first frame: -1 when capturing, or 2 with one line when the folder cannot be used.
int StartCapture(const CaptureArgs& args);
// After the loop: waits for the frames and the video; `status` unless they failed (then 1,
// with one line).
int FinishCapture(const CaptureArgs& args, int status);
