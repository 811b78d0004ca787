#pragma once
// What the screen manager needs of the top HUD ("HUDHigh"): marking the current step of a
// world as completed when a game is won, and the level's progress for its bar, which the
// manager forwards from the level flow (HUDLink). The top HUD screen derives from this.
#include "ui/ScreenUI.h"

namespace Brisk {

class ProgressionHUD : public ScreenUI {
public:
    ~ProgressionHUD() override;

    virtual void SetCompleteCurrentStep() = 0;
    virtual void SetProgression(float _progression) = 0;
};

}  // namespace Brisk
