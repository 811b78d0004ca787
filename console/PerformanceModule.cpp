#include "console/PerformanceModule.h"

#include "engine/GameObject.h"

namespace OrvaGames::OrvaConsole {

void PerformanceModule::SetIsVisible(bool visible) {
    OrvaConsoleModule::SetIsVisible(visible);
    if (overlay) overlay->gameObject()->SetActive(visible);
}

void PerformanceModule::SetDisplayMode(DisplayMode mode) {
    if (!overlay) return;
    MoveTo(Engine::UI::RectTransform::Of(overlay->gameObject()), mode, mode == DisplayMode::InGame);
}

}  // namespace OrvaGames::OrvaConsole
