/*
 * Carries out the creative tools' general switches and owns the references to the two tool
 * objects. Init makes the camera and picker objects once and keeps them across scene loads;
 * ReloadFirstScene later uses those same references to tell which kept objects to spare.
 * StartCapture chooses and makes a numbered folder, starts the frame writer on it and remembers
 * the folder, which StopCapture then names in its log line. The macro block at the end registers
 * the switches with the debug panel.
 */
#include "console/CreativeDefaultDebugs.h"

#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

#include "console/CreativeCamera.h"
#include "console/CreativeObjectPicker.h"
#include "console/OrvaConsole.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/PlayerPrefs.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/platform/CaptureControl.h"

namespace OrvaGames::OrvaConsole {

namespace {

namespace fs = std::filesystem;

// A function-local static is built on the first call, so it is ready whichever source file's
// statics are set up first. The accessor returns a reference, so Init fills the same object that
// the others read.
Engine::Ref<CreativeCamera>& cameraTool() {
    static Engine::Ref<CreativeCamera> tool;
    return tool;
}
Engine::Ref<CreativeObjectPicker>& pickerTool() {
    static Engine::Ref<CreativeObjectPicker> tool;
    return tool;
}
std::string& captureFolder() {
    static std::string folder;
    return folder;
}

// The first "capture-NNN" under `root` that does not exist yet.
fs::path NextCaptureFolder(const fs::path& root) {
    // With capture-001 and capture-002 present this returns capture-003. A name whose check
    // reports an error is passed over like a taken one, and the limit at 9999 ends the loop when
    // the checks keep failing.
    for (int n = 1;; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "capture-%03d", n);
        std::error_code ec;
        if (!fs::exists(root / name, ec) && !ec) return root / name;
        if (n >= 9999) return root / name;
    }
}

}  // namespace

// The scale before the freeze is not remembered: a game running at 0.5 goes to 0 and comes back at
// 1. TimeStop() reports this flag, not the clock, so a scale set elsewhere does not show in it.
void CreativeDefaultDebugs::SetTimeStop(bool value) {
    Engine::Time::SetTimeScale(value ? 0.0f : 1.0f);
    timeStopped = value;
}

int CreativeDefaultDebugs::FpsTarget() { return Engine::Application::targetFrameRate(); }

void CreativeDefaultDebugs::SetFpsTarget(int fps) { Engine::Application::SetTargetFrameRate(fps); }

void CreativeDefaultDebugs::ResetAllSavedData() { Engine::PlayerPrefs::DeleteAll(); }

void CreativeDefaultDebugs::ReloadFirstScene() {
    Engine::World& world = Engine::World::current();
    // A restart as from launch: the run-long objects the game's scenes kept across loads (its
    // services, the loader) go too, or the first scene would make a second of each beside the
    // first. Only the console and these tools stay. Inside a frame both the removal and the
    // load happen at its end, removal first.
    const std::vector<Engine::GameObject*> kept = world.keepAliveScene().GetRootGameObjects();
    // The list is a copy, so removing objects at once inside the loop does not disturb the
    // iteration.
    for (Engine::GameObject* go : kept) {
        // A tool that was not made yet compares as nullptr and so matches no object. The console
        // is known by its component, since no reference to it is held here.
        const bool ours = go == (cameraTool() ? cameraTool()->gameObject() : nullptr) ||
                          go == (pickerTool() ? pickerTool()->gameObject() : nullptr) ||
                          go->GetComponent<OrvaConsole>() != nullptr;
        if (ours) continue;
        // Outside a frame the objects must go at once, so that they are gone before LoadScene
        // below is called.
        if (world.inFrame())
            Engine::Destroy(go);
        else
            Engine::DestroyImmediate(go);
    }
    // A negative start index falls back to scene 0.
    const int first = world.startSceneIndex();
    world.LoadScene(first >= 0 ? first : 0);
}

void CreativeDefaultDebugs::StartCapture() {
    // Refusing here, before any folder is made, keeps captureFolder() naming the capture that is
    // still running.
    if (Engine::CaptureControl::isCapturing()) {
        Engine::Debug::LogWarning("Capture: already writing to " + captureFolder());
        return;
    }
    std::error_code ec;
    const fs::path root = fs::path(Engine::Application::persistentDataPath()) / "captures";
    const fs::path folder = NextCaptureFolder(root);
    fs::create_directories(folder, ec);
    if (ec) {
        Engine::Debug::LogWarning("Capture: cannot make the folder " + folder.string() + ": " +
                                  ec.message());
        return;
    }
    Engine::CaptureControl::Options options;
    options.folder = folder.string();
    const int target = FpsTarget();
    // Rates from 1 to 1000 are taken as they are; 0, -1 or 5000 gives 60.
    options.fps = target > 0 && target <= 1000 ? target : 60;
    std::string error;
    if (!Engine::CaptureControl::Start(options, &error)) {
        // The folder was made only for this capture, so a failed start takes it back. This remove
        // deletes a directory only when it is empty, and with an error code passed in, a refusal
        // is ignored rather than thrown.
        fs::remove(folder, ec);
        Engine::Debug::LogWarning("Capture: not started: " + error);
        return;
    }
    // Set only after a successful start, so a failed one leaves the folder of the capture before
    // it.
    captureFolder() = options.folder;
    Engine::Debug::Log("Capture: writing frames to " + options.folder + " at " +
                       std::to_string(static_cast<int>(options.fps)) + " frames per second");
}

void CreativeDefaultDebugs::StopCapture() {
    // Read before Stop, so the logged count does not depend on what stopping does to the counter.
    const int frames = Engine::CaptureControl::framesTaken();
    std::string error;
    if (!Engine::CaptureControl::Stop(&error)) {
        Engine::Debug::LogWarning("Capture: " + error);
        return;
    }
    Engine::Debug::Log("Capture: " + std::to_string(frames) + " frames written to " +
                       captureFolder());
}

const std::string& CreativeDefaultDebugs::CaptureFolder() { return captureFolder(); }

void CreativeDefaultDebugs::Init() {
    // Each tool is checked by itself, so a repeated call adds no second one and makes only the one
    // whose reference is empty.
    if (!cameraTool()) {
        Engine::GameObject* go = Engine::GameObject::Create(CreativeCamera::ObjectName);
        Engine::DontDestroyOnLoad(go);
        cameraTool() = go->AddComponent<CreativeCamera>();
    }
    if (!pickerTool()) {
        Engine::GameObject* go = Engine::GameObject::Create(CreativeObjectPicker::ObjectName);
        Engine::DontDestroyOnLoad(go);
        pickerTool() = go->AddComponent<CreativeObjectPicker>();
    }
}

CreativeCamera* CreativeDefaultDebugs::Camera() { return cameraTool().get(); }
CreativeObjectPicker* CreativeDefaultDebugs::Picker() { return pickerTool().get(); }

}  // namespace OrvaGames::OrvaConsole

#include "framework/DebuggableReflectionCore.h"

// The general switches of the creative tools, and the capture of footage.
ORVA_DEBUGGABLES(OrvaGames::OrvaConsole::CreativeDefaultDebugs) {
    ORVA_STATIC_PROPERTY(bool, TimeStop, &Self::TimeStop, &Self::SetTimeStop,
                         DebuggableFieldAttribute("General"));
    ORVA_STATIC_PROPERTY(int, FpsTarget, &Self::FpsTarget, &Self::SetFpsTarget,
                         DebuggableFieldAttribute("General"));
    ORVA_STATIC_ACTION(ResetAllSavedData, DebuggableActionAttribute("General"));
    ORVA_STATIC_ACTION(ReloadFirstScene, DebuggableActionAttribute("General"));
    ORVA_STATIC_ACTION(StartCapture, DebuggableActionAttribute("General"));
    ORVA_STATIC_ACTION(StopCapture, DebuggableActionAttribute("General"));
}
