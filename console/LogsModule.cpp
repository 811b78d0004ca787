#include "console/LogsModule.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace OrvaGames::OrvaConsole {

void LogsModule::SetDisplayMode(DisplayMode mode) {
    const bool inGame = mode == DisplayMode::InGame;
    if (mode == DisplayMode::InGame || mode == DisplayMode::InConsole) {
        if (closeButton) closeButton->gameObject()->SetActive(inGame);
        if (resizeButton) resizeButton->gameObject()->SetActive(inGame);
    }
    if (!logViewer) return;
    auto* rt = Engine::UI::RectTransform::Of(logViewer->gameObject());
    if (mode == DisplayMode::InGame || mode == DisplayMode::InConsole) {
        logViewer->SetPopupEnabled(inGame);
        logViewer->SetLogWindowVisible(!inGame);
        // The viewer's first child: the whole window inside the console, its top fifth in game.
        if (rt->transform()->childCount() > 0) {
            auto* first =
                Engine::UI::RectTransform::Of(rt->transform()->children().front()->gameObject());
            first->anchorMin.y = inGame ? 0.8f : 0.0f;
        }
    }
    MoveTo(rt, mode, false, inGame);
}

}  // namespace OrvaGames::OrvaConsole
