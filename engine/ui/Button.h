#pragma once
// A tap target: onClick is raised when a press that began on the button is released over it
// without having become a drag, while the button is interactable.
//
//   auto* play = RectTransform::Create("Play", panel);
//   play->gameObject()->AddComponent<Image>()->color = Color::FromHex("#3FA34D").value();
//   auto* button = play->gameObject()->AddComponent<Button>();
//   button->pressScale = 0.95f;
//   button->onClick.Add(this, &StartScreen::OnPlay);
#include <optional>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/Vector2.h"
#include "engine/ui/Selectable.h"

namespace Engine::UI {

class Button : public Selectable, public IPointerClickHandler {
public:
    Event<> onClick;

    void OnPointerClick(const PointerEventData& eventData) override;

    // Where a finger would press the first button named in `names` (in that order) that is
    // shown, interactable and on top, not under a fade or a pop-up: its centre in screen
    // pixels. *anyNamed tells whether a button of one of those names exists at all.
    static std::optional<Vector2> PressPointOnTop(const std::vector<std::string>& names,
                                                  bool* anyNamed = nullptr);
};

}  // namespace Engine::UI
