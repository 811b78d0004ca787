/*
 * Logs where each new touch went and shows the newest entries in a fixed set of text rows.
 * LateUpdate describes touches that began this frame, using the event system's pointer data, and
 * appends them to lines_. Refresh then copies the tail of that list into the rows, only when
 * something was added.
 */
#include "console/InputViewModule.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/platform/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace OrvaGames::OrvaConsole {

void InputViewModule::SetDisplayMode(DisplayMode mode) {
    MoveTo(Engine::UI::RectTransform::Of(gameObject()), mode);
    if (hint) hint->gameObject()->SetActive(mode != DisplayMode::InGame);
}

std::string InputViewModule::Describe(const Engine::Touch& touch, Engine::UI::EventSystem* events) {
    std::string text = "finger " + std::to_string(touch.fingerId) + " at " +
                       std::to_string(static_cast<int>(touch.position.x)) + "," +
                       std::to_string(static_cast<int>(touch.position.y)) + ": ";
    const Engine::UI::PointerEventData* data =
        events ? events->GetPointerData(touch.fingerId) : nullptr;
    // Tries the pressed object first, then the drag target, then the raw press hit. If all are
    // empty, or there is no pointer data, the touch counts as having reached the game.
    Engine::GameObject* taker = data ? data->pointerPress.get() : nullptr;
    if (!taker && data) taker = data->pointerDrag.get();
    if (!taker && data) taker = data->rawPointerPress.get();
    if (!taker) return text + "reached the game";
    text += taker->name;
    if (Engine::Transform* parent = taker->transform()->parent())
        text += " (" + parent->gameObject()->name + ")";
    return text;
}

void InputViewModule::LateUpdate() {
    bool changed = false;
    Engine::UI::EventSystem* events = Engine::UI::EventSystem::Of(Engine::World::currentOrNull());
    for (const Engine::Touch& t : Engine::Input::touches()) {
        // Later phases are skipped, so a held finger is listed once.
        if (t.phase != Engine::TouchPhase::Began) continue;
        lines_.push_back(Describe(t, events));
        while (lines_.size() > maxLines) lines_.pop_front();
        changed = true;
    }
    if (changed) Refresh();
}

void InputViewModule::Refresh() {
    const std::size_t n = rows.size();
    // Skips the oldest lines when they outnumber the rows: 5 lines in 3 rows start at index 2.
    // With fewer lines, the spare rows at the bottom are blanked.
    const std::size_t first = lines_.size() > n ? lines_.size() - n : 0;
    for (std::size_t i = 0; i < n; ++i)
        if (Engine::UI::Text* row = rows[i].get())
            row->text = first + i < lines_.size() ? lines_[first + i] : std::string();
}

}  // namespace OrvaGames::OrvaConsole
