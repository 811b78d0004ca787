#include "console/PlatformInfo.h"

#include <cmath>
#include <cstdio>

namespace OrvaGames::OrvaConsole {

namespace {

std::string Whole(float v) { return std::to_string(static_cast<long>(std::lround(v))); }

}  // namespace

void PlatformInfo::RefreshData() { AddLines(Engine::DeviceQuery::current().Read()); }

void PlatformInfo::AddLines(const Engine::DeviceFacts& f) {
    const Engine::Rect& safe = f.safeArea;
    AddHeader("System");
    AddItem("Operating System : " + f.operatingSystem);
    AddItem("Processor : " + f.processorType);
    AddItem("Processor Count : " + std::to_string(f.processorCount));
    AddItem("Memory : " + std::to_string(f.systemMemorySize) + " MB");
    AddItem("Graphics Memory Source : " + (f.graphics.memorySource.empty()
                                               ? std::string("Not reported")
                                               : f.graphics.memorySource));
    AddItem("Screen : " + std::to_string(f.screenWidth) + " x " + std::to_string(f.screenHeight) +
            " px");
    AddItem("Density : " + Whole(f.screenDpi) + " dpi");
    AddItem("Safe Area : " + Whole(safe.width) + " x " + Whole(safe.height) + " px at (" +
            Whole(safe.x) + ", " + Whole(safe.y) + ")");
    AddItem("Audio Device : " + (f.audioDevice.empty() ? std::string("None") : f.audioDevice));
    AddItem("Battery : " + BatteryText(f));
    AddHeader("Application");
    AddItem("Version : " + f.applicationVersion);
    AddItem("Data Folder : " + f.persistentDataPath);
}

std::string PlatformInfo::BatteryText(const Engine::DeviceFacts& f) {
    using Engine::PowerState;
    if (f.powerState == PowerState::Unknown) return "Not reported";
    std::string s = Engine::ToString(f.powerState);
    if (f.powerState == PowerState::NoBattery) return s;
    if (f.batteryPercent >= 0) s += ", " + std::to_string(f.batteryPercent) + " %";
    if (f.batterySecondsLeft >= 0) {
        const int minutes = f.batterySecondsLeft / 60;
        char left[32];
        if (minutes >= 60)
            std::snprintf(left, sizeof left, ", %d h %02d min left", minutes / 60, minutes % 60);
        else
            std::snprintf(left, sizeof left, ", %d min left", minutes);
        s += left;
    }
    return s;
}

}  // namespace OrvaGames::OrvaConsole
