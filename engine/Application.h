#pragma once
// Process-wide application facts: version, persistent data folder, target frame rate.
#include <string>

namespace Engine {

class Application {
public:
    // Version string of the running build ("1.0"); tests may override it.
    static const std::string& version();
    static void SetVersion(std::string v);

    // Per-user folder for save files and preferences. Set by the executable (--data-dir or the
    // platform's preference path); created on first use.
    static const std::string& persistentDataPath();
    static void SetPersistentDataPath(std::string path);

    // Frames per second the frame loop aims at; -1 means as fast as the platform allows
    // (vsync where there is a window).
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);

    // Set by the executable when there is no window.
    static bool isBatchMode();
    static void SetBatchMode(bool headless);
};

}  // namespace Engine
