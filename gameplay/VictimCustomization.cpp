/*
 * Dresses a character when it wakes: draws one look, hides the optional parts, shows that look's
 * own, and writes the skin slot and shape weights of the body mesh. Random extras come next; they
 * depend on what the look already shows, so they have to follow its parts. The nose, eyebrows,
 * other skin renderers and painted face are then set from the look's sex and skin. Greying out is
 * a separate step, run only on request through the colour controllers.
 */
#include "gameplay/VictimCustomization.h"

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "gameplay/FacePainter.h"
#include "gameplay/FaceSkinTextureSetter.h"
#include "gameplay/HSV_Controller.h"

using Engine::GameObject;
using Engine::Ref;

namespace {
void Show(const Ref<GameObject>& go, bool show) {
    if (GameObject* g = go.get()) g->SetActive(show);
}
}  // namespace

void VictimCustomization::Awake() { SkinningRandomizer(); }

bool VictimCustomization::GameObjectArrayContainActive(std::span<const Ref<GameObject>> objects) {
    for (const Ref<GameObject>& go : objects)
        if (go && go->activeSelf()) return true;
    return false;
}

// The list must not be empty: the integer draw leaves out its upper bound, so three entries give
// index 0, 1 or 2, while an empty list has no index to give. ApplySkin checks this before each
// call.
void VictimCustomization::ShowOneOf(const std::vector<Ref<GameObject>>& objects) {
    Show(objects[static_cast<std::size_t>(
             Engine::Random::Range(0, static_cast<int>(objects.size())))],
         true);
}

void VictimCustomization::SkinningRandomizer() {
    if (allSkinGameObjects.empty() || skins.empty()) return;
    ApplySkin(Engine::Random::Range(0, static_cast<int>(skins.size())));
}

void VictimCustomization::ApplySkin(int index) {
    if (index < 0 || index >= static_cast<int>(skins.size())) return;
    // Hiding comes first because the look's own parts may be in this list too; the other order
    // would hide them again.
    for (const Ref<GameObject>& go : allSkinGameObjects) Show(go, false);
    randomID = index;
    const Skins& s = skins[static_cast<std::size_t>(index)];
    for (const Ref<GameObject>& go : s.gameObjects) Show(go, true);

    if (Engine::MeshRenderer* body = characterSkinnedMeshRenderer.get()) {
        materials = body->sharedMaterials();
        // A body mesh with fewer slots gets the skin in slot 3 all the same, the slots between
        // keeping the last material it had.
        if (materials.size() <= static_cast<std::size_t>(kBodySkinSlot))
            materials.resize(kBodySkinSlot + 1, materials.empty() ? nullptr : materials.back());
        materials[kBodySkinSlot] = s.bodySkinMat;
        body->SetSharedMaterials(materials);
        // Each weight is written for both outcomes, so a shape left by an earlier look is cleared.
        body->SetBlendShapeWeight(kFemaleShape, s.female ? 100.0f : 0.0f);
        body->SetBlendShapeWeight(kBigShape, s.big ? 100.0f : 0.0f);
        body->SetBlendShapeWeight(kMuscledShape, s.muscled ? 100.0f : 0.0f);
    }

    if (s.randomizing) {
        const auto& faceAccessories = s.female ? femaleFaceAccessories : maleFaceAccessories;
        const auto& topHead = s.female ? femaleTopHeadAccessories : maleTopHeadAccessories;
        const auto& hairs = s.female ? femaleHairs : maleHairs;
        if (!faceAccessories.empty() && !GameObjectArrayContainActive(faceAccessories))
            ShowOneOf(faceAccessories);
        const float r = Engine::Random::Range(0.0f, 1.0f);
        // The look's own hair or hat counts here. With r = 0.8 and a hat already shown, this test
        // fails and the second still adds a hair if none is active; with a hair already shown,
        // neither branch adds anything.
        if (r >= kTopHeadThreshold && !topHead.empty() && !GameObjectArrayContainActive(topHead) &&
            !GameObjectArrayContainActive(hairs)) {
            ShowOneOf(topHead);
        } else if (!hairs.empty() && !GameObjectArrayContainActive(hairs)) {
            ShowOneOf(hairs);
        }
    }

    Show(maleNose, !s.female);
    Show(maleEyebrows, !s.female);
    Show(femaleNose, s.female);
    Show(femaleEyebrows, s.female);

    // The skin shows beyond the body mesh too: hands and neck wear it, and the head wears it
    // with a face drawn on it.
    if (!s.bodySkinMat) return;
    for (const Ref<Engine::Renderer>& r : skinRenderers)
        if (r) r->SetSharedMaterial(s.bodySkinMat);
    if (FaceSkinTextureSetter* f = face.get()) {
        const FaceStyle style = FaceStyle::Random(Engine::Random::Generator(), s.female);
        const Engine::Color tone = s.bodySkinMat->color();
        f->faceTexture = FacePainter::Texture(style, tone);
        if (Engine::Renderer* head = f->Target())
            head->SetSharedMaterial(FacePainter::Material(style, tone));
    }
}

void VictimCustomization::Desaturation() {
    for (const Ref<HSV_Controller>& hsv : allHsvControllers)
        if (hsv) hsv->ChangeColor(tempMats);
}
