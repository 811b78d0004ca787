#pragma once
// Starting and stopping the fixed-timestep capture of the rendered game from code that does
// not know the platform (the console's creative tools). The platform that can capture (the
// SDL frame loop's FrameCapture) installs itself as the backend; without one (headless runs,
// tests) Start refuses with one line, since nothing is drawn to capture.
//
//   CaptureControl::Options o;  o.folder = dir;  o.fps = 30;   // frames -1: until Stop
//   std::string error;
//   if (!CaptureControl::Start(o, &error)) Debug::LogWarning(error);
#include <string>

namespace Engine {

class CaptureControl {
public:
    struct Options {
        std::string folder;  // must exist and be writable
        int frames = -1;     // frames to write, then the capture ends itself; -1: until Stop
        double fps = 60;     // frames per second of game time
        bool video = true;   // make a video beside the frames when the platform can
    };
    struct Backend {
        bool (*start)(const Options&, std::string* error) = nullptr;
        bool (*stop)(std::string* error) = nullptr;
        bool (*isCapturing)() = nullptr;
        int (*framesTaken)() = nullptr;
    };

    // An empty backend (no start) removes the current one.
    static void SetBackend(const Backend& backend);
    static bool available();

    // False with one line in *error when there is no backend or the backend refuses.
    static bool Start(const Options& options, std::string* error);
    static bool Stop(std::string* error);
    static bool isCapturing();
    // Frames handed to the writer since the last Start.
    static int framesTaken();
};

}  // namespace Engine
