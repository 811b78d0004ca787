#pragma once
// The console module that hosts the performance overlay; pinned, the overlay stays over the
// game (behind the other pinned modules) while the console is closed.
#include "console/OrvaConsoleModule.h"
#include "console/PerformanceOverlay.h"

namespace OrvaGames::OrvaConsole {

class PerformanceModule : public OrvaConsoleModule {
public:
    Engine::Ref<PerformanceOverlay> overlay;

    void SetIsVisible(bool visible) override;
    void SetDisplayMode(DisplayMode mode) override;
};

}  // namespace OrvaGames::OrvaConsole
