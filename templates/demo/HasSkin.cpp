/*
 * Switches the walking flag on the current skin's animator and picks a random skin through the
 * selection component on the same object; without an animator or a selection the calls do nothing.
 */
#include "templates/demo/HasSkin.h"

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/animation/Animator.h"
#include "templates/demo/CharacterSkinsSelection.h"

namespace Brisk::Demo {

// With three labels the index is 0, 1 or 2, and the skin already worn can come up again.
void HasSkin::SelectRandomSkin() {
    auto* selection = GetComponent<CharacterSkinsSelection>();
    if (!selection) return;
    const int count = static_cast<int>(selection->_characterSkins.size());
    // Range(int, int) excludes its end: 0 .. count - 1; a type with no labels keeps skin 0.
    selection->selectedSkin = count > 0 ? Engine::Random::Range(0, count) : 0;
    selection->SetUpSkins();
}

void HasSkin::SetWalking() {
    if (Engine::Animator* a = animator.get()) a->SetBool("isWalking", true);
}

void HasSkin::SetIdle() {
    if (Engine::Animator* a = animator.get()) a->SetBool("isWalking", false);
}

}  // namespace Brisk::Demo
