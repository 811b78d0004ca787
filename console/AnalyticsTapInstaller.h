#pragma once
// Keeps the console's analytics tap in front of the game's analytics client, wrapping it as
// soon as there is one (a pointer compare per frame).
#include "engine/Component.h"

namespace OrvaGames::OrvaConsole {

class AnalyticsTapInstaller : public Engine::Behaviour {
public:
    void Update() override;
};

}  // namespace OrvaGames::OrvaConsole
