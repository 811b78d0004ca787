/*
 * Switches the log viewer between the console's full window and the small one over the game.
 * SetDisplayMode sets inGame_, which SetIsVisible and the two button actions check before they
 * touch the window. When the console closes, the mode change hides the window first, and the
 * SetIsVisible call that follows shows it again for a pinned module.
 */
#include "console/LogsModule.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace OrvaGames::OrvaConsole {

namespace {
// The viewer's first child: its window.
Engine::UI::RectTransform* FirstChild(LogViewer* viewer) {
    // Child order matters: whatever sits first under the viewer is treated as the window.
    Engine::Transform* t = viewer->transform();
    if (t->childCount() == 0) return nullptr;
    return Engine::UI::RectTransform::Of(t->children().front()->gameObject());
}
}  // namespace

void LogsModule::SetIsVisible(bool visible) {
    OrvaConsoleModule::SetIsVisible(visible);
    // Pinned and closed: the log stays on screen in its compact layout.
    if (inGame_ && logViewer) logViewer->SetLogWindowVisible(visible);
}

void LogsModule::SetDisplayMode(DisplayMode mode) {
    const bool inGame = mode == DisplayMode::InGame;
    const bool known = mode == DisplayMode::InGame || mode == DisplayMode::InConsole;
    if (known) {
        inGame_ = inGame;
        if (closeButton) closeButton->gameObject()->SetActive(inGame);
        if (resizeButton) resizeButton->gameObject()->SetActive(inGame);
    }
    if (!logViewer) return;
    auto* rt = Engine::UI::RectTransform::Of(logViewer->gameObject());
    if (known) {
        logViewer->SetPopupEnabled(inGame);
        logViewer->SetLogWindowVisible(!inGame);
        logViewer->SetCompact(inGame);
        // The whole window inside the console, its top fifth over the game.
        SetWindowBottom(inGame ? kInGameBottoms[0] : 0.0f);
    }
    MoveTo(rt, mode, false, inGame);
}

void LogsModule::CloseInGameWindow() {
    if (inGame_ && logViewer) logViewer->SetLogWindowVisible(false);
}

void LogsModule::ResizeInGameWindow() {
    if (!inGame_ || !logViewer) return;
    const float now = WindowBottom();
    std::size_t next = 0;
    // The bottoms fall, so the first one not above the current value is the present step: 0.5
    // fails against 0.8, matches 0.5 and moves on to 0.2, and 0.2 wraps to 0.8. The 0.001 absorbs
    // rounding; below every step, next stays 0.
    for (std::size_t i = 0; i < kInGameBottoms.size(); ++i)
        if (now >= kInGameBottoms[i] - 0.001f) {
            next = (i + 1) % kInGameBottoms.size();
            break;
        }
    SetWindowBottom(kInGameBottoms[next]);
}

float LogsModule::WindowBottom() const {
    if (!logViewer) return 0;
    Engine::UI::RectTransform* first = FirstChild(logViewer.get());
    return first ? first->anchorMin.y : 0.0f;
}

void LogsModule::SetWindowBottom(float bottom) {
    // The horizontal anchor stays.
    if (Engine::UI::RectTransform* first = FirstChild(logViewer.get())) first->anchorMin.y = bottom;
}

}  // namespace OrvaGames::OrvaConsole
