#pragma once
// The console module that lists the analytics events sent this run, newest at the bottom,
// suspicious ones in orange with the reason (see AnalyticsTap). Its installer, on the
// console's root (AnalyticsTapInstaller), keeps the tap in front of the game's analytics client.
#include <vector>

#include "console/OrvaConsoleModule.h"
#include "engine/ui/Text.h"

namespace OrvaGames::OrvaConsole {

class AnalyticsTapModule : public OrvaConsoleModule {
public:
    Engine::Ref<Engine::UI::Text> summary;
    std::vector<Engine::Ref<Engine::UI::Text>> rows;  // top to bottom

    bool CanBeLocked() const override { return false; }
    void SetIsVisible(bool visible) override;
    void LateUpdate() override;
    void Refresh();

private:
    int shownVersion_ = -1;
};

}  // namespace OrvaGames::OrvaConsole
