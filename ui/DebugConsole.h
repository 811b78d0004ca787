#pragma once
// The testers' cheats panel: a hidden button opens it after more than ten presses; it shows
// the saved level number and coin total and changes them, or resets the whole save record.
// Every change is written to the save file at once. It works on the save record only: a
// level change takes effect the next time a level is built (the next reset); the level
// already built stays.
#include <cstdint>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"

namespace Brisk {

class DebugConsole : public Engine::Behaviour {
public:
    // Presses of the hidden button; never reset, so every press after the tenth opens it.
    static constexpr int pressesToOpen = 10;  // opens when the count is greater than this

    int nbrOfDebugPresses = 0;
    // Authored.
    Engine::Ref<Engine::UI::Text> levelText;
    Engine::Ref<Engine::UI::Text> coinsText;

    // The hidden button: counts the press; past ten, opens the panel and refreshes it.
    void OnDebugConsoleButtonPress();
    void OnPressClose();
    // "Level <n>" and "Coins <n>" from the save record.
    void UpdateDebugUI();
    // true: the next level; false: the previous one, never below 1. Written at once.
    void SetNextLevel(bool _b);
    // Adds (or, negative, takes) coins; the total never goes below 0. Written at once.
    void AddCoins(std::int64_t _coins);
    // A fresh default record (level 1, no coins, sound and vibrations on), written at once.
    void ClearSave();
};

}  // namespace Brisk
