/*
 * Chooses a greyscale skin texture on enabling, then on request writes either a tint or saturation
 * and value into the renderer's materials. ChangeColor reads the renderer and texture that
 * OnEnable stored, and does nothing while the renderer is null.
 */
#include "gameplay/HSV_Controller2.h"

#include "engine/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

void HSV_Controller2::OnEnable() {
    renderer = GetComponent<Engine::Renderer>();
    if (!skinMat || !renderer) return;
    const auto& shared = renderer->sharedMaterials();
    // With the default bodyMatID of 3, a renderer of three materials or fewer stops here, and
    // bodyGrayscaleTex keeps its earlier value.
    if (bodyMatID < 0 || bodyMatID >= static_cast<int>(shared.size()) || !shared[bodyMatID]) return;
    const auto skin = shared[bodyMatID]->GetTexture("_BaseMap");
    for (const TextureSwitcher& pair : textureSwitchers)  // the last matching pair wins
        if (skin == pair.originalTex) bodyGrayscaleTex = pair.grayscaleTex;
}

void HSV_Controller2::ChangeColor(std::vector<std::shared_ptr<Engine::Material>>& materials) {
    Engine::Renderer* r = renderer.get();
    if (!r) return;
    if (r->sharedMaterials().size() > 1) {
        r->materials();  // this renderer's own copies, so other renderers keep their colours
        // Read after materials() so the array holds the copies; whatever the caller had in it is
        // replaced.
        materials = r->sharedMaterials();
        for (auto& m : materials) {
            if (!m) continue;
            if (needColorChange) {
                m->SetColor(targetColor);
            } else {
                m->SetFloat("_HSV_S", targetS);
                m->SetFloat("_HSV_V", targetV);
            }
        }
        // Without a greyscale twin the skin keeps its own texture rather than losing it.
        if (skinMat && bodyGrayscaleTex && bodyMatID >= 0 &&
            bodyMatID < static_cast<int>(materials.size()) && materials[bodyMatID])
            materials[bodyMatID]->SetTexture("_BaseMap", bodyGrayscaleTex);
        r->SetSharedMaterials(materials);
        return;
    }
    // With one slot the skin texture is not swapped, even if skinMat is set and bodyMatID is 0.
    Engine::Material* m = r->material();
    if (!m) return;
    if (needColorChange) {
        m->SetColor(targetColor);
        return;
    }
    m->SetFloat("_HSV_S", targetS);
    m->SetFloat("_HSV_V", targetV);
}
