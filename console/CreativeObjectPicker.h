#pragma once
// The object picker of the creative tools ("Orva Creative Object Picker"): with picking on and
// the live debug panel shown, a tap on the game picks the nearest visible object under the
// finger; the panel's group "CreativeObjectPicker" then shows its name and recolours,
// rescales or hides it (hiding the ground, for one, leaves the enemies on the green
// background).
//
// The pick and its renderers are class-wide. Turning picking off forgets the pick (name and
// scale read empty) but keeps the renderers, so colour and visibility edits still reach them.
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"
#include "engine/render/Renderer.h"

namespace OrvaGames::OrvaConsole {

class CreativeObjectPicker : public Engine::Behaviour {
public:
    static constexpr const char* ObjectName = "Orva Creative Object Picker";
    // The object a tap on the live debug panel must be on (or under) to be kept from the game.
    static constexpr const char* LiveDebugObjectName = "LiveDebug";
    // How far a pick reaches, in world units.
    static constexpr float MaxDistance = 1000.0f;

    static inline Engine::Ref<Engine::GameObject> currentlyPicked;
    static inline std::vector<Engine::Ref<Engine::Renderer>> currentlyPickedRenderersCache;
    bool objectPickerActive = false;

    bool ObjectPicker() const { return objectPickerActive; }
    void SetObjectPicker(bool value);
    // The picked object's name, or "" when nothing is picked.
    std::string PickedObjectName() const;
    // The own material colour of the first cached renderer; (0, 0, 0, 0) with none.
    Engine::Color PickedObjectColor() const;
    void SetPickedObjectColor(Engine::Color color);
    // The picked object's local scale; (0, 0, 0) when nothing is picked.
    Engine::Vector3 PickedObjectScale() const;
    void SetPickedObjectScale(Engine::Vector3 scale);
    // Whether the first cached renderer is enabled; false with none.
    bool PickedObjectVisible() const;
    void SetPickedObjectVisible(bool visible);

    // The primary pointer is over the live debug panel.
    static bool IsPointerOverUIObject();
    // Any of the object's renderers is visible to a camera.
    static bool ObjectIsVisible(Engine::GameObject* object);
    // The renderers on the object and its active descendants, then the object's own renderer
    // once more when it has one.
    static std::vector<Engine::Renderer*> AllRenderers(Engine::GameObject* object);

    // Picks, when a tap in picking mode went down on the game this frame.
    void Update() override;
    // Casts from the camera on screen through `pixel` (origin bottom-left) and picks the
    // nearest visible object hit; a cast that hits nothing visible keeps the previous pick.
    // Returns whether something was picked.
    static bool PickAt(Engine::Vector2 pixel);

    // Where the primary pointer went down this frame (the first finger, else the mouse's
    // left button); false when it did not.
    static bool PrimaryPointerDown(Engine::Vector2& pixel);
    // The primary pointer's position now (the first finger, else the mouse).
    static Engine::Vector2 PrimaryPointerPosition();
};

}  // namespace OrvaGames::OrvaConsole
