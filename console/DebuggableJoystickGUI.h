#pragma once
// A touch pad bound to a 2-vector member marked Joystick: while held it writes the knob's
// deflection in the unit disc, and (0, 0) once released.
#include "console/DebuggableFieldBaseGUI.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"

namespace OrvaGames::OrvaConsole {

class DebuggableJoystickGUI : public DebuggableFieldBaseGUI<Engine::Vector2>,
                              public Engine::UI::IPointerDownHandler,
                              public Engine::UI::IPointerUpHandler,
                              public Engine::UI::IBeginDragHandler,
                              public Engine::UI::IDragHandler,
                              public Engine::UI::IEndDragHandler {
public:
    Engine::Ref<Engine::UI::RectTransform> Background, Knob;
    float offset = 1;
    Engine::Vector2 PointPosition;

    LayoutOption layoutOption() const override { return LayoutOption::Joystick; }
    Engine::Vector2 DisplayedValue() override { return PointPosition; }
    void SetDisplayedValue(const Engine::Vector2& value) override { PointPosition = value; }

    // At canvas point `e`.
    void DragAt(const Engine::Vector2& e);
    void Release();

    void OnPointerDown(const Engine::UI::PointerEventData& e) override { DragAt(e.position); }
    void OnPointerUp(const Engine::UI::PointerEventData&) override { Release(); }
    void OnBeginDrag(const Engine::UI::PointerEventData&) override {}
    void OnDrag(const Engine::UI::PointerEventData& e) override { DragAt(e.position); }
    void OnEndDrag(const Engine::UI::PointerEventData&) override { Release(); }
};

}  // namespace OrvaGames::OrvaConsole
