#pragma once
// The console module that shows the device's facts (model, graphics, screen, memory). It
// cannot be pinned.
#include "console/OrvaConsoleModule.h"
#include "engine/ui/Text.h"

namespace OrvaGames::OrvaConsole {

class SystemInfoModule : public OrvaConsoleModule {
public:
    Engine::Ref<Engine::UI::Text> infoText;

    bool CanBeLocked() const override { return false; }
    void SetIsVisible(bool visible) override;
    // The facts as lines of "name: value".
    static std::string Describe();
};

}  // namespace OrvaGames::OrvaConsole
