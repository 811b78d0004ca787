#pragma once
// Process-wide application facts: version, persistent data folder, target frame rate, and
// the moments the platform reports when the application may end without another frame.
#include <string>

#include "engine/Event.h"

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

    // Folder of the authored content (levels, settings, sounds). The game's --content sets it;
    // otherwise $BRISK_CONTENT_DIR when set, else a content/ folder beside the executable or
    // the install prefix's share/brisk/content, else the source tree's content/ folder.
    static const std::string& contentPath();
    static void SetContentPath(std::string path);
    // contentPath joined with a relative path such as "levels/catalogue.json".
    static std::string ContentFile(const std::string& relative);

    // Frames per second the frame loop aims at; -1 means as fast as the platform allows
    // (vsync where there is a window).
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);

    // Opens a link in the platform's browser or store (headless runs record it). Only web and
    // store links are opened; the result says whether the link was handed on.
    static bool OpenURL(const std::string& url);

    // Set by the executable when there is no window.
    static bool isBatchMode();
    static void SetBatchMode(bool headless);

    // Raised by the frame loop, on the main thread between frames. A phone may suspend and
    // then kill the process after OnWillEnterBackground without warning, so state that must
    // survive is stored there; OnQuitting comes once when the loop ends (window closed, frame
    // count reached, or the system terminating the application).
    static inline Event<> OnWillEnterBackground;
    static inline Event<> OnQuitting;
};

}  // namespace Engine
