/*
 * Assembles the playable scene in dependency order: prefabs and level grounds are registered
 * first, then the camera rig is instantiated, and the spine is built around that camera and a
 * level catalogue. The stick comes last and reaches the body only through the shared data slot.
 */
#include "templates/joystick/JoystickScene.h"

#include "engine/GameObject.h"
#include "engine/Prefab.h"
#include "engine/render/Camera.h"
#include "framework/VirtualInput/VirtualJoystick.h"
#include "templates/joystick/JoystickBot.h"
#include "templates/joystick/JoystickGround.h"
#include "templates/joystick/JoystickPrefabs.h"

namespace Brisk {

void BuildJoystickScene(Engine::Scene& /*scene*/, const TemplateSceneOptions& options) {
    JoystickPrefabs::Register();
    InstallTemplateTouchSource(options.autoplay);
    std::vector<std::string> grounds = JoystickGround::RegisterGrounds();
    // With no grounds registered, one built-in level with three crates stands in, so the list
    // handed to the catalogue is not empty.
    if (grounds.empty()) {
        JoystickGround fallback;
        fallback.name = "JoystickBuiltIn";
        fallback.crates = {{4, 0, 1.2f}, {-4, 3, 1.2f}, {0, -5, 1.2f}};
        // The lambda captures the ground by value because the local object is gone once this block
        // ends, while the builder may run later.
        Engine::Prefab::Register(fallback.name,
                                 [fallback](Engine::GameObject& root) { fallback.Build(root); });
        grounds.push_back(fallback.name);
    }
    Engine::GameObject* rig = Engine::Instantiate(Engine::Prefab::Find(JoystickPrefabs::kCamera));
    Engine::Camera* camera = rig ? rig->GetComponentInChildren<Engine::Camera>() : nullptr;
    // A catalogue passed in the options wins over the file; the registered grounds serve as the
    // file's fallback.
    BuildTemplateSpine(options.catalogue
                           ? *options.catalogue
                           : TemplateCatalogueFromFile("templates/joystick/catalogue.json",
                                                       TemplateCatalogue(grounds)),
                       camera);
    auto* stick = Engine::GameObject::Create("VirtualJoystick")
                      ->AddComponent<OrvaGames::Internal::VirtualInput::VirtualJoystick>();
    stick->joystickData =
        OrvaGames::Internal::DataBank::JoystickData::Asset(JoystickPrefabs::kJoystickSlot);
    if (options.autoplay) Engine::GameObject::Create("JoystickBot")->AddComponent<JoystickBot>();
}

}  // namespace Brisk
