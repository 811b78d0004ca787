/*
 * Shows one character type out of several and one skin of that type, and points the player at the
 * shown type's animator. Awake applies the authored selection; the space key draws a new one at
 * random and applies it the same way. A type's skins are either separate meshes, of which one is
 * left active, or looks put on a single mesh.
 */
#include "templates/demo/CharacterSkinsSelection.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/animation/Animator.h"
#include "engine/platform/Keyboard.h"
#include "templates/demo/HasSkin.h"

namespace Brisk::Demo {

void CharacterSkinsSelection::Awake() { SetUpSkins(); }

void CharacterSkinsSelection::Update() {
    if (!Engine::Keyboard::GetKeyDown(Engine::KeyCode::Space)) return;
    selectedSkinType = Engine::Random::Range(0, 4);
    selectedSkin = Engine::Random::Range(0, 5);
    SetUpSkins();
}

void CharacterSkinsSelection::SetUpSkins() {
    for (std::size_t i = 0; i < skins.size(); ++i) {
        Engine::Transform* parent = skins[i].parent.get();
        if (!parent) continue;
        // Each type is hidden before the match is tested, so the previous choice disappears. An
        // index that matches no type leaves them all hidden.
        parent->gameObject()->SetActive(false);
        if (static_cast<int>(i) != selectedSkinType) continue;
        parent->gameObject()->SetActive(true);
        if (HasSkin* p = player.get())
            p->animator = parent->gameObject()->GetComponent<Engine::Animator>();
        SetUpSpecificSkin(skins[i]);
    }
}

std::vector<SkinnedMesh*> CharacterSkinsSelection::SkinnedMeshesUnder(Engine::Transform* parent) {
    std::vector<SkinnedMesh*> found;
    if (!parent) return found;
    // Inactive objects have to be included: SetUpSpecificSkin switches off the meshes not chosen
    // and must find them again next time.
    for (SkinnedMesh* m : parent->gameObject()->GetComponentsInChildren<SkinnedMesh>(true))
        found.push_back(m);
    return found;
}

void CharacterSkinsSelection::SetUpSpecificSkin(const Skins& _skin) {
    std::vector<SkinnedMesh*> meshes = SkinnedMeshesUnder(_skin.parent.get());
    if (_skin.hasMultipleSkinnedMeshes) {
        _characterSkins.assign(meshes.size(), std::string());
        // With fewer than two meshes there is nothing to choose between, so a lone mesh stays as
        // it is and its name entry stays blank.
        if (meshes.size() < 2) return;
        for (std::size_t i = 0; i < meshes.size(); ++i) {
            _characterSkins[i] = meshes[i]->gameObject()->name;
            meshes[i]->gameObject()->SetActive(false);
            // With five meshes and selectedSkin 3, only the fourth stays active; an index past the
            // end leaves none.
            if (static_cast<int>(i) == selectedSkin) meshes[i]->gameObject()->SetActive(true);
        }
        return;
    }
    _characterSkins.assign(_skin.meshes.size(), std::string());
    for (std::size_t i = 0; i < _skin.meshes.size(); ++i) {
        _characterSkins[i] = std::to_string(i) + " " + _skin.meshes[i].name;
        // The look goes on the first mesh found. An index beyond the looks changes nothing, so the
        // earlier look remains.
        if (static_cast<int>(i) == selectedSkin && !meshes.empty())
            meshes.front()->SetLook(_skin.meshes[i]);
    }
}

void CharacterSkinsSelection::SetUpSkinTypesList() {
    _characterSkinsTypes.clear();
    // A type without a parent gets an empty name, which keeps the list's indexes in step with
    // `skins`.
    for (const Skins& s : skins)
        _characterSkinsTypes.push_back(s.parent ? s.parent->gameObject()->name : std::string());
}

}  // namespace Brisk::Demo
