#pragma once
// The console module that shows the device's facts: the system information panel (device and
// graphics, SystemInfo) and under it the system and the application (PlatformInfo). Both are
// built once, when the console is made. It cannot be pinned.
#include "console/OrvaConsoleModule.h"
#include "console/PlatformInfo.h"
#include "console/SystemInfo.h"

namespace OrvaGames::OrvaConsole {

class SystemInfoModule : public OrvaConsoleModule {
public:
    Engine::Ref<SystemInfo> systemInfo;
    Engine::Ref<PlatformInfo> platformInfo;

    bool CanBeLocked() const override { return false; }
};

}  // namespace OrvaGames::OrvaConsole
