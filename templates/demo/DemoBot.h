#pragma once
// The demo's bot: it holds a finger down and drags it from the anchor the way it wants the
// humanoid to walk (screen up is world +z), heading for the finish and stepping round the
// patrolling enemies, through the Controller and HumanoidePlayer like a player. At the start
// of each game it presses the space key once, through the keyboard, to switch the skin.
#include "engine/Vector3.h"
#include "templates/common/TemplateBot.h"

namespace Brisk::Demo {

class DemoBot : public TemplateBot {
public:
    Engine::Vector2 anchor{0.5f, 0.45f};
    float keepAway = 2.6f;  // units kept from an enemy's path
    bool switchSkins = true;

protected:
    void Play() override;

private:
    Engine::Vector3 Want() const;
    int pressedInGame_ = -1;
};

}  // namespace Brisk::Demo
