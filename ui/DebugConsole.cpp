/*
 * Edits the progression in the save record directly and shows it on two optional labels. The
 * labels are filled from the record, so UpdateDebugUI has to run after a change, as each editing
 * method does before it returns.
 */
#include "ui/DebugConsole.h"

#include <limits>
#include <string>

#include "engine/GameObject.h"
#include "framework/SaveManager.h"

namespace Brisk {

void DebugConsole::OnDebugConsoleButtonPress() {
    ++nbrOfDebugPresses;
    if (nbrOfDebugPresses > pressesToOpen) {
        gameObject()->SetActive(true);
        UpdateDebugUI();
    }
}

void DebugConsole::OnPressClose() { gameObject()->SetActive(false); }

void DebugConsole::UpdateDebugUI() {
    const auto& progression = SaveManager::saveContainer().progression;
    if (auto* t = levelText.get()) t->text = "Level " + std::to_string(progression.level);
    if (auto* t = coinsText.get()) t->text = "Coins " + std::to_string(progression.coins);
}

void DebugConsole::SetNextLevel(bool _b) {
    auto& progression = SaveManager::saveContainer().progression;
    if (_b) {
        // At the largest 32-bit level the step is skipped, since a further increment would
        // overflow.
        if (progression.level < std::numeric_limits<std::int32_t>::max()) ++progression.level;
    } else if (progression.level > 1)
        --progression.level;
    UpdateDebugUI();
    SaveManager::Save(true);
}

void DebugConsole::AddCoins(std::int64_t _coins) {
    auto& progression = SaveManager::saveContainer().progression;
    std::int64_t total = 0;
    // A sum past the 64-bit range keeps the largest total (or none, for a huge debit).
    if (__builtin_add_overflow(progression.coins, _coins, &total))
        total = _coins > 0 ? std::numeric_limits<std::int64_t>::max() : 0;
    // Taking 80 from 50 coins gives -30, which is stored as 0.
    progression.coins = total < 0 ? 0 : total;
    UpdateDebugUI();
    SaveManager::Save(true);
}

void DebugConsole::ClearSave() {
    SaveManager::Clear();
    SaveManager::Save(true);
    // The record is fetched again after the clear, so the labels show the new values.
    UpdateDebugUI();
}

}  // namespace Brisk
