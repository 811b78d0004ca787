#pragma once
// The console module that hosts the live debug panel. Pinned, the panel stays over the game
// while the console is closed.
#include "console/OrvaConsoleModule.h"

namespace OrvaGames::OrvaConsole {

class LiveDebugModule : public OrvaConsoleModule {
public:
    // The last live-debug module created.
    static inline Engine::Ref<LiveDebugModule> Instance;

    void SetDisplayMode(DisplayMode mode) override;
    void Awake() override { Instance = this; }
};

}  // namespace OrvaGames::OrvaConsole
