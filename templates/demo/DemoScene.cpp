#include "templates/demo/DemoScene.h"

#include "engine/GameObject.h"
#include "engine/Prefab.h"
#include "engine/render/Camera.h"
#include "templates/demo/DemoBot.h"
#include "templates/demo/DemoLevelData.h"
#include "templates/demo/DemoPrefabs.h"

namespace Brisk::Demo {

namespace {
// The drag anchor trails the finger by at most this much (normalised), a little over the
// humanoid's full-speed distance, so a drag keeps its direction and can reach full speed.
constexpr float kAnchorLag = 0.06f;
}  // namespace

void BuildDemoScene(Engine::Scene& /*scene*/, const TemplateSceneOptions& options) {
    DemoPrefabs::Register();
    InstallTemplateTouchSource(options.autoplay);
    std::vector<std::string> levels = DemoLevelData::RegisterLevels();
    if (levels.empty()) {
        DemoLevelData fallback;
        fallback.name = "DemoBuiltIn";
        fallback.enemies = {{-3, 20, 3, 1.5f}, {3, 40, 3, 1.5f}};
        Engine::Prefab::Register(fallback.name,
                                 [fallback](Engine::GameObject& root) { fallback.Build(root); });
        levels.push_back(fallback.name);
    }
    Engine::GameObject* rig = Engine::Instantiate(Engine::Prefab::Find(DemoPrefabs::kCamera));
    Engine::Camera* camera = rig ? rig->GetComponentInChildren<Engine::Camera>() : nullptr;
    BuildTemplateSpine(
        options.catalogue
            ? *options.catalogue
            : TemplateCatalogueFromFile("templates/demo/catalogue.json", TemplateCatalogue(levels)),
        camera, kAnchorLag);
    if (options.autoplay) Engine::GameObject::Create("DemoBot")->AddComponent<DemoBot>();
}

}  // namespace Brisk::Demo
