#pragma once
// The debug console's two visibility events, declared below the console so that framework
// code (the ad gate) can listen without knowing the console. The console raises them; its
// class-wide OrvaConsole::OnConsoleVisibilityChanged and OnModuleVisibilityChanged are these.
#include "engine/Event.h"

namespace OrvaGames::OrvaConsole {

struct DebuggableConsoleEvents {
    // Every open and close, with the new state.
    static inline Engine::Event<bool> OnConsoleVisibilityChanged;
    // Open and close while no module is pinned to stay over the game: whether the console's
    // modules now cover the game.
    static inline Engine::Event<bool> OnModuleVisibilityChanged;
};

}  // namespace OrvaGames::OrvaConsole
