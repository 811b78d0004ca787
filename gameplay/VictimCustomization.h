#pragma once
// Gives a character a random look when it is created: one of its skins (the parts shown with
// it, the body-skin material in slot 3 of the body mesh, the female / big / muscled blend
// shapes 2, 3 and 4), then, for a randomizing skin, a face accessory and a hair or a hat of
// the skin's sex, and the nose and eyebrows of that sex. Desaturation greys the character out
// through its colour controllers.
//
// The look is built once, in Awake: nothing here runs per frame. Besides the body mesh, the
// body skin is also worn by `skinRenderers` (hands, neck) and by the head, whose own copy of
// the skin carries the drawn face of its FaceSkinTextureSetter.
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "gameplay/Skins.h"

namespace Engine {
class GameObject;
class Material;
class MeshRenderer;
class Renderer;
}  // namespace Engine

class FaceSkinTextureSetter;
class HSV_Controller;

class VictimCustomization : public Engine::Behaviour {
public:
    // Blend shapes of the body mesh and the material slot of its skin.
    static constexpr int kFemaleShape = 2;
    static constexpr int kBigShape = 3;
    static constexpr int kMuscledShape = 4;
    static constexpr int kBodySkinSlot = 3;
    // Chance of a hat instead of a hair on a randomizing skin: draws at or above this.
    static constexpr float kTopHeadThreshold = 0.7f;

    using Skins = ::Skins;

    std::vector<Skins> skins;
    Engine::Ref<Engine::MeshRenderer> characterSkinnedMeshRenderer;
    // Every optional part of every look; all hidden before a look is applied.
    std::vector<Engine::Ref<Engine::GameObject>> allSkinGameObjects;
    std::vector<Engine::Ref<Engine::GameObject>> maleHairs, femaleHairs;
    std::vector<Engine::Ref<Engine::GameObject>> maleFaceAccessories, femaleFaceAccessories;
    std::vector<Engine::Ref<Engine::GameObject>> maleTopHeadAccessories, femaleTopHeadAccessories;
    Engine::Ref<Engine::GameObject> maleNose, femaleNose, maleEyebrows, femaleEyebrows;
    // Authored: the controllers Desaturation greys out.
    std::vector<Engine::Ref<HSV_Controller>> allHsvControllers;
    // Index of the chosen look in `skins` (-1 before one is chosen).
    int randomID = -1;
    // Scratch arrays (kept so a look or a grey-out reuses their storage).
    std::vector<std::shared_ptr<Engine::Material>> materials, tempMats;

    // Renderers besides the body that wear the body skin as their only material.
    std::vector<Engine::Ref<Engine::Renderer>> skinRenderers;
    // The head: wears its own copy of the body skin with the face drawn on it.
    Engine::Ref<FaceSkinTextureSetter> face;

    // Draws a look and applies it (see the file comment). Does nothing without skins or parts.
    void SkinningRandomizer();
    // Applies skin `index` of `skins` with the extras of a randomizing skin; out-of-range
    // indices do nothing.
    void ApplySkin(int index);
    // ChangeColor on every controller of allHsvControllers.
    void Desaturation();
    // Whether any of the objects is shown (active itself); missing entries count as hidden.
    static bool GameObjectArrayContainActive(
        std::span<const Engine::Ref<Engine::GameObject>> objects);

    void Awake() override;

private:
    void ShowOneOf(const std::vector<Engine::Ref<Engine::GameObject>>& objects);
    void WearSkin(const Skins& skin);
};
