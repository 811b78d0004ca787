#pragma once
// The drag area of a numeric widget, on the same object as its text field: a horizontal drag
// raises onDragged(sensibility x horizontal movement); a mostly vertical drag longer than 10
// units is handed to the enclosing scroll view, so the list scrolls instead; a short tap
// (under 0.5 s of game time, no drag) starts typing in the field.
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"

namespace OrvaGames::OrvaConsole {

class ValueSlider : public Engine::Behaviour,
                    public Engine::UI::IPointerDownHandler,
                    public Engine::UI::IPointerUpHandler,
                    public Engine::UI::IBeginDragHandler,
                    public Engine::UI::IDragHandler,
                    public Engine::UI::IEndDragHandler {
public:
    float sensibility = 0.5f;
    Engine::Event<float> onDragged;
    Engine::Ref<Engine::UI::InputField> inputField;
    float pointedDownTime = 0;

    void Awake() override;
    void OnPointerDown(const Engine::UI::PointerEventData& e) override;
    void OnPointerUp(const Engine::UI::PointerEventData& e) override;
    void OnBeginDrag(const Engine::UI::PointerEventData& e) override;
    void OnDrag(const Engine::UI::PointerEventData& e) override;
    void OnEndDrag(const Engine::UI::PointerEventData& e) override;

private:
    void SetFieldEnabled(bool on);
    Engine::Ref<Engine::UI::ScrollRect> scrolling_;  // the gesture's receiver once handed over
};

}  // namespace OrvaGames::OrvaConsole
