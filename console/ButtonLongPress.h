#pragma once
// A step button that repeats while held: after longPressTime seconds of real time it raises
// onLongPress(sensitivity x time held beyond that) every frame, so the step grows the longer
// it is held. Real time, so it works while the game clock is frozen.
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventHandlers.h"

namespace OrvaGames::OrvaConsole {

class ButtonLongPress : public Engine::Behaviour,
                        public Engine::UI::IPointerDownHandler,
                        public Engine::UI::IPointerUpHandler {
public:
    Engine::Ref<Engine::UI::Button> button;
    float lastTimePressed = 0;
    bool clicking = false;
    float longPressTime = 0.5f;
    float sensitivity = 0.1f;
    Engine::Event<float> onLongPress;

    void Awake() override;
    void Update() override;
    void OnPointerDown(const Engine::UI::PointerEventData& e) override;
    void OnPointerUp(const Engine::UI::PointerEventData& e) override;
};

}  // namespace OrvaGames::OrvaConsole
