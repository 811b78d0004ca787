#pragma once
// Chooses which skin the character wears: one skin type (a model under its own parent, with
// its animator) is shown, the others hidden, and within that type either one of its separate
// skin-mesh objects is shown (hasMultipleSkinnedMeshes) or its single skin mesh takes one of
// the type's looks. The space key picks a random type 0..3 and skin 0..4 (a desktop testing
// shortcut: the ranges are fixed, so a type past the last hides every skin).
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "templates/demo/SkinnedMesh.h"

namespace Engine {
class Transform;
}

namespace Brisk::Demo {

class HasSkin;

struct Skins {
    Engine::Ref<Engine::Transform> parent;  // root of the type's model; holds its animator
    std::vector<SkinMeshAsset> meshes;      // looks of the type's single skin mesh
    bool hasMultipleSkinnedMeshes = false;  // the skins are separate skin-mesh objects
};

class CharacterSkinsSelection : public Engine::Behaviour {
public:
    Engine::Ref<HasSkin> player;
    std::vector<Skins> skins;
    int selectedSkinType = 0;
    int selectedSkin = 0;
    std::vector<std::string> _characterSkins;       // labels of the current type's skins
    std::vector<std::string> _characterSkinsTypes;  // labels of the types (authoring command)

    void Awake() override;
    void Update() override;

    void SetUpSkins();
    void SetUpSpecificSkin(const Skins& _skin);
    // Authoring: the types' labels from their parents' names.
    void SetUpSkinTypesList();

    // Every skin-mesh object under `parent`, hidden ones included, depth first.
    static std::vector<SkinnedMesh*> SkinnedMeshesUnder(Engine::Transform* parent);
};

}  // namespace Brisk::Demo
