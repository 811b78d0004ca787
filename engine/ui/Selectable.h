#pragma once
// Base of the widgets a player operates (Button, Toggle, Slider, Dropdown, InputField): the
// interactable flag, and the feedback on its target graphic (a tint for the normal, pressed
// and disabled states, and an optional press scale). It shows pressed while a pointer that
// went down on it is still over it.
//
// A selectable takes input only when it is interactable and no enclosing CanvasGroup says
// otherwise; it still takes pointers away from what lies under it.
#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/ICanvasElement.h"

namespace Engine::UI {

class Graphic;
class RectTransform;

enum class SelectionState { Normal, Pressed, Disabled };

class Selectable : public Behaviour,
                   public ICanvasElement,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    enum class Transition { None, ColorTint };

    bool interactable = true;
    // What the tint applies to; left unset, the object's first Graphic.
    Ref<Graphic> targetGraphic;
    Transition transition = Transition::ColorTint;
    Color normalColor = Color::white();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    // Scale while pressed, about the pivot (e.g. 0.95); drawing only. 1 turns it off.
    float pressScale = 1.0f;

    bool IsInteractable() const;
    SelectionState currentState() const;
    bool isPointerDown() const { return pointerDown_; }

    void Awake() override;
    void OnDisable() override;
    // Applies the state's tint and scale; runs in every canvas pass.
    void CanvasUpdate() override;

    void OnPointerDown(const PointerEventData& eventData) override;
    void OnPointerUp(const PointerEventData& eventData) override;
    void OnPointerEnter(const PointerEventData& eventData) override;
    void OnPointerExit(const PointerEventData& eventData) override;

protected:
    void ApplyState();

private:
    bool pointerDown_ = false;
    bool pointerInside_ = false;
};

}  // namespace Engine::UI
