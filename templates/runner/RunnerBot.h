#pragma once
// The runner template's bot: it holds a finger down and swipes sideways to steer the runner
// past the next obstacle, through the Controller and CharacterPlayer like a player. Each
// frame it moves the finger by the sideways speed it wants divided by the runner's
// inputSensibility; when the finger nears a screen edge it lifts and puts it down again in
// the middle.
#include "templates/common/TemplateBot.h"

namespace Brisk {

class RunnerBot : public TemplateBot {
public:
    float margin = 0.7f;      // units kept clear of an obstacle's side
    float lookAhead = 30.0f;  // units ahead within which obstacles are steered round
    float gain = 4.0f;        // sideways speed (units/s) per unit of distance to the aim
    // The sideways position the bot heads for now (0: the middle of the track).
    float aimX = 0.0f;

protected:
    void Play() override;
    void Stop() override {}

private:
    float AimFor(float x, float z) const;
};

}  // namespace Brisk
