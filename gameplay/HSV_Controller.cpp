#include "gameplay/HSV_Controller.h"

#include "engine/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace {
void ApplySaturationValue(Engine::Material& m, float s, float v) {
    m.SetFloat("_HSV_S", s);
    m.SetFloat("_HSV_V", v);
}
}  // namespace

void HSV_Controller::OnEnable() {
    renderer = GetComponent<Engine::Renderer>();
    // The renderer is stored before this test because ChangeColor needs it for controllers without
    // a skin too.
    if (!skinMat || !renderer) return;
    const auto& shared = renderer->sharedMaterials();
    // The default slot 3 needs at least four materials; with fewer, no twin is chosen.
    if (bodyMatID < 0 || bodyMatID >= static_cast<int>(shared.size()) || !shared[bodyMatID]) return;
    const auto skin = shared[bodyMatID]->GetTexture("_BaseMap");
    // The last matching pair wins.
    for (const TextureSwitcher& pair : textureSwitchers)
        if (skin == pair.originalTex) bodyGrayscaleTex = pair.grayscaleTex;
}

void HSV_Controller::ChangeColor(std::vector<std::shared_ptr<Engine::Material>>& materials) {
    Engine::Renderer* r = renderer.get();
    if (!r) return;
    if (r->sharedMaterials().size() > 1) {
        r->materials();  // this renderer's own copies, so other characters keep their colours
        materials = r->sharedMaterials();
        for (auto& m : materials) {
            if (!m) continue;
            if (needColorChange)
                m->SetColor("_BaseColor", targetColor);
            else
                ApplySaturationValue(*m, targetS, targetV);
        }
        if (needColorChange && materials.front()) {
            ApplySaturationValue(*materials.front(), targetS, targetV);
        }
        // Without a greyscale twin the skin keeps its own texture rather than losing it.
        if (skinMat && bodyGrayscaleTex && bodyMatID >= 0 &&
            bodyMatID < static_cast<int>(materials.size()) && materials[bodyMatID])
            materials[bodyMatID]->SetTexture("_BaseMap", bodyGrayscaleTex);
        r->SetSharedMaterials(materials);
        return;
    }
    Engine::Material* m = r->material();
    if (!m) return;
    if (needColorChange) {
        m->SetColor(targetColor);  // the main colour, which is "_BaseColor" here
        m->SetColor("_BaseColor", targetColor);
    }
    ApplySaturationValue(*m, targetS, targetV);
}

#include "framework/DebuggableReflectionCore.h"

// The tint of the first look controller found, for testers trying colours.
ORVA_DEBUGGABLES(HSV_Controller) {
    ORVA_FIELD(needColorChange, DebuggableFieldAttribute("Looks"));
    ORVA_FIELD(targetColor, DebuggableFieldAttribute("Looks"));
    ORVA_FIELD(targetS, DebuggableFieldAttribute("Looks").Layout(LayoutOption::Slider).Range(0, 1));
    ORVA_FIELD(targetV, DebuggableFieldAttribute("Looks").Layout(LayoutOption::Slider).Range(0, 1));
}
