#pragma once
// The console module that hosts the log viewer. Inside the console the viewer fills the
// module with its full log window; closed, the viewer moves over the game with its window
// hidden and its error badge enabled. A tap on the badge, or closing the console with the
// module pinned, shows the window over the game in its compact layout, across the top fifth
// of the screen, with a close button (hides it again, so the badge comes back) and a resize
// button (the window's bottom edge steps down to half the screen, then to four fifths, then
// back to the top fifth).
#include <array>

#include "console/LogViewer.h"
#include "console/OrvaConsoleModule.h"

namespace OrvaGames::OrvaConsole {

class LogsModule : public OrvaConsoleModule {
public:
    Engine::Ref<LogViewer> logViewer;
    Engine::Ref<Engine::UI::Button> closeButton, resizeButton;

    // Bottom anchors of the compact window that the resize button steps through.
    static constexpr std::array<float, 3> kInGameBottoms{0.8f, 0.5f, 0.2f};

    void SetIsVisible(bool visible) override;
    void SetDisplayMode(DisplayMode mode) override;

    // The close and resize buttons' actions; nothing inside the console.
    void CloseInGameWindow();
    void ResizeInGameWindow();
    // The bottom anchor of the viewer's window (its first child): 0 inside the console.
    float WindowBottom() const;

private:
    void SetWindowBottom(float bottom);

    bool inGame_ = false;
};

}  // namespace OrvaGames::OrvaConsole
