#pragma once
// The console module that hosts the log viewer. Inside the console the viewer fills the
// module with its log window; closed, the viewer moves over the game with its window hidden
// and its error badge enabled, and its close and resize buttons shown.
#include "console/LogViewer.h"
#include "console/OrvaConsoleModule.h"

namespace OrvaGames::OrvaConsole {

class LogsModule : public OrvaConsoleModule {
public:
    Engine::Ref<LogViewer> logViewer;
    Engine::Ref<Engine::UI::Button> closeButton, resizeButton;

    void SetDisplayMode(DisplayMode mode) override;
};

}  // namespace OrvaGames::OrvaConsole
