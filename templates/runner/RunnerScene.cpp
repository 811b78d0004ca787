/*
 * Puts the runner scene together in the order its parts depend on each other: prefabs and track
 * names first, then the camera rig made from one of those prefabs, then the spine that takes the
 * catalogue and the camera.
 */
#include "templates/runner/RunnerScene.h"

#include "engine/GameObject.h"
#include "engine/Prefab.h"
#include "engine/render/Camera.h"
#include "templates/runner/RunnerBot.h"
#include "templates/runner/RunnerPrefabs.h"
#include "templates/runner/RunnerTrack.h"

namespace Brisk {

void BuildRunnerScene(Engine::Scene& /*scene*/, const TemplateSceneOptions& options) {
    RunnerPrefabs::Register();
    InstallTemplateTouchSource(options.autoplay);
    std::vector<std::string> tracks = RunnerTrack::RegisterTracks();
    if (tracks.empty()) {
        // Without content the template still runs: one plain track made in code.
        RunnerTrack fallback;
        fallback.name = "RunnerBuiltIn";
        fallback.checkpoints = {80, 160};
        // On the default width of 10, the first block covers x from -5 to 0 and the second from 0
        // to 5, so the way past changes sides.
        fallback.obstacles = {{40, -2.5f, 5, 1}, {100, 2.5f, 5, 1}, {180, 0, 4, 1}};
        // Captured by value, because the builder outlives this block.
        Engine::Prefab::Register(fallback.name,
                                 [fallback](Engine::GameObject& root) { fallback.Build(root); });
        tracks.push_back(fallback.name);
    }
    Engine::GameObject* rig = Engine::Instantiate(Engine::Prefab::Find(RunnerPrefabs::kCamera));
    Engine::Camera* camera = rig ? rig->GetComponentInChildren<Engine::Camera>() : nullptr;
    BuildTemplateSpine(options.catalogue
                           ? *options.catalogue
                           : TemplateCatalogueFromFile("templates/runner/catalogue.json",
                                                       TemplateCatalogue(tracks)),
                       camera);
    if (options.autoplay) Engine::GameObject::Create("RunnerBot")->AddComponent<RunnerBot>();
}

}  // namespace Brisk
