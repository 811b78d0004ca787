#pragma once
// The creative tools' general switches (the panel's group "General"), and their start-up:
// freezing the game clock, the frame rate the game aims at, wiping the preference store,
// reloading the run's first scene, and starting and stopping a capture of the rendered frames
// (the same fixed-timestep capture as the command line's --capture).
//
// Init() runs once the first scene has loaded (with the console) and makes the two tool
// objects, "Orva Creative Camera" and "Orva Creative Object Picker", kept across scene loads.
#include <string>

namespace OrvaGames::OrvaConsole {

class CreativeCamera;
class CreativeObjectPicker;

class CreativeDefaultDebugs {
public:
    static inline bool timeStopped = false;

    // Frozen: the time scale is 0; running again: exactly 1.
    static bool TimeStop() { return timeStopped; }
    static void SetTimeStop(bool value);
    // The application's target frame rate (0 or below: as fast as the platform allows).
    static int FpsTarget();
    static void SetFpsTarget(int fps);
    // Deletes every entry of the preference store; the game's save file is not touched.
    static void ResetAllSavedData();
    // Restarts the game from the scene this run started with: the loaded scenes and the game's
    // objects kept across loads are replaced by a fresh build; the console and the creative
    // tools stay.
    static void ReloadFirstScene();
    // Captures every rendered frame into a new folder "captures/capture-NNN" of the data
    // folder, 1/FpsTarget s of game time apart (60 per second when no target is set), until
    // StopCapture, which also makes the video when ffmpeg is there. Both log one line.
    static void StartCapture();
    static void StopCapture();
    // The folder of the capture running or last run; empty before any.
    static const std::string& CaptureFolder();

    // Makes the two tool objects in the current world, once.
    static void Init();
    static CreativeCamera* Camera();
    static CreativeObjectPicker* Picker();
};

}  // namespace OrvaGames::OrvaConsole
