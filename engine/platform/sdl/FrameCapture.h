#pragma once
// Fixed-timestep capture of the rendered game: every frame drawn while it runs becomes a
// numbered PNG ("frame-00001.png", ...) in one folder, and the game advances exactly 1/fps s
// of game time per frame however long a frame takes to draw and write, so footage plays at
// the speed the game would. When it ends and `ffmpeg` is on the PATH, a video
// ("capture.mp4") of the frames is made beside them.
//
// One capture runs at a time. The frame loop feeds it (SdlFrameLoop); the command line
// (--capture) and the console's creative tools start and stop it:
//
//   FrameCapture::Options o;  o.folder = "/tmp/shots";  o.frames = 300;  o.fps = 30;
//   std::string error;
//   if (!FrameCapture::Start(o, &error)) ...;    // one line: the folder cannot be used
//   ... frames play ...
//   if (!FrameCapture::Stop(&error)) ...;        // one line: a frame or the video failed
//
// PNGs are encoded on writer threads, a few frames behind the game; Stop waits for them.
#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

class World;
class GlRenderer;

class FrameCapture {
public:
    struct Options {
        std::string folder;  // must exist and be writable
        int frames = -1;     // frames to write, then the capture ends itself; -1: until Stop
        double fps = 60;     // frames per second of game time (0 < fps <= 1000)
        bool video = true;   // make the video when ffmpeg is there
    };

    // Checks the options and the folder (by writing and removing a probe file) and starts.
    // False, with one line in *error, when the options are out of range, the folder is
    // missing or cannot be written, or a capture is already running.
    static bool Start(const Options& options, std::string* error);
    // Ends the capture: waits for every frame to be written, then makes the video. True when
    // every frame (and the video, when one was attempted) was written; otherwise false with
    // the first problem in *error. False too when no capture was started.
    static bool Stop(std::string* error);

    // Running: frames are being taken.
    static bool isCapturing();
    // Seconds of game time per frame while capturing (1 / fps).
    static double frameSeconds();
    // Frames handed over so far and frames still wanted (-1: until stopped).
    static int framesTaken();
    static int framesWanted();
    // A frame failed to write; the capture has stopped taking frames.
    static bool failed();
    // The video made by the last Stop, or empty.
    static const std::string& videoPath();

    // The frame loop's hooks. Step one frame of `world` at the capture's time step (the world's
    // own clock otherwise), then hand the drawn back buffer over.
    static void StepWorld(World& world);
    static void TakeFrame(const GlRenderer& renderer, int width, int height);
    // The same with pixels at hand (RGBA, rows bottom-up): false once the capture has
    // failed or is not running.
    static bool AddFrame(std::vector<std::uint8_t> rgba, int width, int height);

    // Makes this capture the one CaptureControl starts and stops (code above the platform).
    static void InstallControl();

    // Path of the frame with 1-based number n in `folder`.
    static std::string FramePath(const std::string& folder, int n);
    // The executable `name` on the PATH, or empty.
    static std::string FindOnPath(const std::string& name);
};

}  // namespace Engine
