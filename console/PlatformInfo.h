#pragma once
// The second list of the system information module, under the device and graphics panel:
// the system and the application, built the same way (once, when created).
//
//   "System"
//   "Operating System : Linux 6.1.0 Debian GNU/Linux 12 (bookworm) 64bit"
//   "Processor : ..."                "Processor Count : 8"        "Memory : 16000 MB"
//   "Graphics Memory Source : ..."   (where the graphics panel's memory figure comes from)
//   "Screen : 1080 x 1920 px"        "Density : 440 dpi"
//   "Safe Area : 1080 x 1840 px at (0, 40)"
//   "Audio Device : ..." ("None" when no sound device is open)
//   "Battery : On battery, 55 %, 1 h 20 min left" ("Not reported" where the platform is silent)
//   "Application"
//   "Version : 1.0"                  "Data Folder : ..."
#include <string>

#include "console/SystemInfoList.h"
#include "engine/platform/DeviceQuery.h"

namespace OrvaGames::OrvaConsole {

class PlatformInfo : public SystemInfoList {
public:
    void RefreshData() override;
    // Appends the lines of `facts`.
    void AddLines(const Engine::DeviceFacts& facts);

    // "Charging, 80 %", "On battery, 55 %, 1 h 20 min left", "No battery", "Not reported".
    static std::string BatteryText(const Engine::DeviceFacts& facts);
};

}  // namespace OrvaGames::OrvaConsole
