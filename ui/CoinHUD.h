#pragma once
// What the screen manager and the end screen need of the coin HUD ("HUDLow"): the coin counter
// label and the coin flight into it. The coin HUD screen derives from this.
#include "engine/Coroutine.h"
#include "engine/ui/Text.h"
#include "ui/ScreenUI.h"

namespace Brisk {

class CoinHUD : public ScreenUI {
public:
    Engine::Ref<Engine::UI::Text> totalCoinsText;  // authored: the coin counter

    // The coins of the game flying into the counter; ends when the last one has landed.
    virtual Engine::Coroutine CoinMoveAnimation() = 0;

    // Writes a coin total on the counter; no label does nothing.
    void ShowTotal(long long coins);
};

}  // namespace Brisk
