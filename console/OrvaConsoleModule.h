#pragma once
// Base of the console's modules (the live debug panel, the log viewer, the performance
// overlay, the system information). A module is shown in one of two layouts: inside the open
// console (InConsole) or, when pinned (KeepInGame) and the console is closed, compactly over
// the game (InGame). The shell passes the open state as the mode.
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"

namespace Engine::UI {
class RectTransform;
}

namespace OrvaGames::OrvaConsole {

enum class DisplayMode { InGame = 0, InConsole = 1 };

class OrvaConsoleModule : public Engine::Behaviour {
public:
    // Shown on the menu link and in the header.
    std::string moduleName;
    // Pinned: stays visible in the in-game layout while the console is closed.
    bool KeepInGame = false;
    // Where the module's content goes in each layout (authoring).
    Engine::Ref<Engine::UI::RectTransform> inGameRoot;
    Engine::Ref<Engine::UI::RectTransform> inConsoleRoot;

    virtual bool IsVisible() const { return isVisible_; }
    virtual void SetIsVisible(bool visible);
    virtual void SetDisplayMode(DisplayMode mode);
    virtual bool CanBeLocked() const { return true; }

protected:
    // Re-parents `rt` under the mode's root (0 and 1 only) and, for any mode value, makes it
    // fill its parent.
    void MoveTo(Engine::UI::RectTransform* rt, DisplayMode mode, bool firstChild = false,
                bool lastChild = false);

    bool isVisible_ = false;
};

}  // namespace OrvaGames::OrvaConsole
