#pragma once
// The joystick template's bot: it holds a finger down and drags it around the stick's base,
// through the Controller and the virtual joystick like a player. It walks round behind the
// nearest crate still on the ground and pushes it outwards, away from the middle, until it
// falls off, keeping clear of the edge itself.
#include "engine/Vector3.h"
#include "templates/common/TemplateBot.h"

namespace Brisk {

class JoystickBot : public TemplateBot {
public:
    Engine::Vector2 base{0.5f, 0.35f};  // where the finger first goes down, normalised
    float edgeMargin = 1.3f;            // units the body keeps from the ground's edge

protected:
    void Play() override;

private:
    // Ground direction (x, z) the bot wants to go now; zero to stand still.
    Engine::Vector3 Want() const;
};

}  // namespace Brisk
