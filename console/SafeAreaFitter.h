#pragma once
// Keeps the console's layout root clear of the notch and the home bar: its bottom and top
// offsets become the screen's unsafe margins (in canvas units), its left and right offsets
// are kept. Refreshed when created, when first active, and whenever the device turns.
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/RectTransform.h"

namespace OrvaGames::OrvaConsole {

class SafeAreaFitter : public Engine::Behaviour {
public:
    void Awake() override;
    void Start() override;
    void Update() override;
    void Refresh();

private:
    Engine::Ref<Engine::UI::RectTransform> _rectTransform;
    int _deviceOrientation = 0;  // 0: not seen yet; otherwise the orientation's value + 1
};

}  // namespace OrvaGames::OrvaConsole
