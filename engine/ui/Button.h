#pragma once
// A tap target: onClick is raised when a press that began on the button is released over it
// without having become a drag, while the button is interactable.
//
//   auto* play = RectTransform::Create("Play", panel);
//   play->gameObject()->AddComponent<Image>()->color = Color::FromHex("#3FA34D").value();
//   auto* button = play->gameObject()->AddComponent<Button>();
//   button->pressScale = 0.95f;
//   button->onClick.Add(this, &StartScreen::OnPlay);
#include "engine/Event.h"
#include "engine/ui/Selectable.h"

namespace Engine::UI {

class Button : public Selectable, public IPointerClickHandler {
public:
    Event<> onClick;

    void OnPointerClick(const PointerEventData& eventData) override;
};

}  // namespace Engine::UI
