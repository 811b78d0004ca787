#pragma once
// What the screen manager needs of the top HUD ("HUDHigh"): marking the current step of a
// world as completed when a game is won. The top HUD screen derives from this.
#include "ui/ScreenUI.h"

namespace Brisk {

class ProgressionHUD : public ScreenUI {
public:
    ~ProgressionHUD() override;

    virtual void SetCompleteCurrentStep() = 0;
};

}  // namespace Brisk
