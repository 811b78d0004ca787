#pragma once
// What the numeric widgets (int, float, 2- and 3-vectors) share: their text fields restricted
// to number entry, and their step buttons shown only when the record can be written.
#include <vector>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"

namespace OrvaGames::OrvaConsole {

struct DebuggableNumberControls {
    // Every button inside `root` shown exactly when `writable`.
    static void ShowButtons(Engine::GameObject* root, bool writable) {
        for (auto* b : root->GetComponentsInChildren<Engine::UI::Button>(true))
            if (b->gameObject() != root) b->gameObject()->SetActive(writable);
    }
};

}  // namespace OrvaGames::OrvaConsole
