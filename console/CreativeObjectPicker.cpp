/*
 * Turns a tap on the game into a picked object and gives the debug panel its values to show and
 * edit. Update lets a tap through only when picking is on, the panel is visible and no console
 * interface lies under the pointer; PickAt then casts a ray and stores the nearest visible object
 * with its renderers. Name and scale work through the stored object, colour and visibility through
 * the stored renderers. Both stores are static, so static PickAt can fill them without an
 * instance.
 */
#include "console/CreativeObjectPicker.h"

#include <limits>

#include "console/LiveDebugModule.h"
#include "console/OrvaConsole.h"
#include "engine/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/ui/EventSystem.h"

namespace OrvaGames::OrvaConsole {

using Engine::GameObject;
using Engine::Renderer;

namespace {

// Starts at the object itself and climbs through its parents, so a widget at any depth below the
// named object matches. A null object gives false.
bool NamedOrUnder(GameObject* go, const char* name) {
    for (Engine::Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
        if (t->gameObject()->name == name) return true;
    return false;
}

// Compares the object itself, not its name, so another object named like the console does not
// match. Without a console nothing is under it.
bool UnderConsole(GameObject* go) {
    const OrvaConsole* console = OrvaConsole::Instance.get();
    if (!console) return false;
    for (Engine::Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
        if (t->gameObject() == console->gameObject()) return true;
    return false;
}

// The interface objects under the pointer, topmost first (reused between taps).
std::vector<GameObject*>& PointerHits(Engine::Vector2 pixel) {
    // Every call clears and refills this one list, so a returned reference holds its hits only
    // until the next call. Finish looping over one result before asking for another, and do not
    // call this from inside such a loop. Without an event system the list stays empty.
    static std::vector<GameObject*> hits;
    hits.clear();
    if (auto* events = Engine::UI::EventSystem::current()) events->RaycastAll(pixel, hits);
    return hits;
}

}  // namespace

void CreativeObjectPicker::SetObjectPicker(bool value) {
    objectPickerActive = value;
    if (!value) currentlyPicked = nullptr;
}

std::string CreativeObjectPicker::PickedObjectName() const {
    const GameObject* picked = currentlyPicked.get();
    return picked ? picked->name : std::string();
}

Engine::Color CreativeObjectPicker::PickedObjectColor() const {
    for (const auto& ref : currentlyPickedRenderersCache) {
        // Only the first entry counts, live or not.
        const Renderer* r = ref.get();
        if (!r) return Engine::Color(0, 0, 0, 0);
        // The first material is the renderer's own copy once one was made, and until then the
        // shared one it would be copied from: reading never makes a copy.
        auto material = r->sharedMaterial();
        return material ? material->color() : Engine::Color(0, 0, 0, 0);
    }
    return Engine::Color(0, 0, 0, 0);
}

// Writes through material(), the renderer's own copy, so other objects that share the original
// material keep their colour. Renderers destroyed since the pick are skipped.
void CreativeObjectPicker::SetPickedObjectColor(Engine::Color color) {
    for (const auto& ref : currentlyPickedRenderersCache)
        if (Renderer* r = ref.get())
            if (Engine::Material* own = r->material()) own->SetColor(color);
}

Engine::Vector3 CreativeObjectPicker::PickedObjectScale() const {
    const GameObject* picked = currentlyPicked.get();
    return picked ? picked->transform()->localScale() : Engine::Vector3::zero();
}

void CreativeObjectPicker::SetPickedObjectScale(Engine::Vector3 scale) {
    if (GameObject* picked = currentlyPicked.get()) picked->transform()->SetLocalScale(scale);
}

bool CreativeObjectPicker::PickedObjectVisible() const {
    // Must come first: front() on an empty vector is undefined.
    if (currentlyPickedRenderersCache.empty()) return false;
    const Renderer* r = currentlyPickedRenderersCache.front().get();
    return r && r->enabled();
}

void CreativeObjectPicker::SetPickedObjectVisible(bool visible) {
    for (const auto& ref : currentlyPickedRenderersCache)
        if (Renderer* r = ref.get()) r->SetEnabled(visible);
}

Engine::Vector2 CreativeObjectPicker::PrimaryPointerPosition() {
    const auto& touches = Engine::Input::touches();
    return touches.empty() ? Engine::Input::mousePosition() : touches.front().position;
}

bool CreativeObjectPicker::PrimaryPointerDown(Engine::Vector2& pixel) {
    const auto& touches = Engine::Input::touches();
    // While a finger is on the screen the mouse is not asked, so a click during a held touch gives
    // false. The pixel is written only when the result is true.
    if (!touches.empty()) {
        // The first finger on the screen is the primary pointer; later fingers are not.
        if (touches.front().phase != Engine::TouchPhase::Began) return false;
        pixel = touches.front().position;
        return true;
    }
    if (!Engine::Input::GetMouseButtonDown(0)) return false;
    pixel = Engine::Input::mousePosition();
    return true;
}

bool CreativeObjectPicker::IsPointerOverUIObject() {
    // The panel's widgets are what the pointer hits; they all sit under the panel's object.
    for (GameObject* hit : PointerHits(PrimaryPointerPosition()))
        if (NamedOrUnder(hit, LiveDebugObjectName)) return true;
    return false;
}

// One visible renderer is enough, and it may sit on a child. A null object has no renderers and so
// is not visible.
bool CreativeObjectPicker::ObjectIsVisible(GameObject* object) {
    for (Renderer* r : AllRenderers(object))
        if (r->isVisible()) return true;
    return false;
}

std::vector<Renderer*> CreativeObjectPicker::AllRenderers(GameObject* object) {
    if (!object) return {};
    // An active object with a renderer and two active children with one each gives four entries,
    // its own counted twice. Edits that run over the cache therefore set that renderer twice, to
    // the same value.
    std::vector<Renderer*> all = object->GetComponentsInChildren<Renderer>(false);
    if (Renderer* own = object->GetComponent<Renderer>()) all.push_back(own);
    return all;
}

void CreativeObjectPicker::Update() {
    if (!objectPickerActive) return;
    const LiveDebugModule* live = LiveDebugModule::Instance.get();
    if (!live || !live->IsVisible()) return;
    Engine::Vector2 pixel;
    // Checked before the interface lookups, so those raycasts run only in a frame where a tap
    // began.
    if (!PrimaryPointerDown(pixel)) return;
    // This reads the pointer's position afresh, which in this frame equals `pixel`: both come from
    // the first finger, or else the mouse. Its use of the shared hit list is over before the loop
    // below refills it.
    if (IsPointerOverUIObject()) return;
    // Nor does a tap on the rest of the console (its summoning button, header or menu).
    for (GameObject* hit : PointerHits(pixel))
        if (UnderConsole(hit)) return;
    PickAt(pixel);
}

bool CreativeObjectPicker::PickAt(Engine::Vector2 pixel) {
    // The camera on screen: the free camera while it renders, so a tap picks what it shows.
    const Engine::Camera* cam = Engine::Camera::current();
    if (!cam) return false;
    const Engine::Ray ray = cam->ScreenPointToRay({pixel.x, pixel.y, 0});
    // Starting at infinity lets the first visible hit win whatever its distance.
    float best = std::numeric_limits<float>::infinity();
    bool picked = false;
    for (const Engine::RaycastHit& hit :
         Engine::Physics::RaycastAll(ray.origin, ray.direction, MaxDistance)) {
        GameObject* owner = hit.collider ? hit.collider->gameObject() : nullptr;
        // The hits may come in any order. Visible ones at 12, 5 and 9 set best to 12, then 5, and
        // the 9 is refused; an invisible one at 3 is skipped and does not block what lies behind
        // it. On equal distances the earlier hit stays.
        if (!owner || !ObjectIsVisible(owner) || !(hit.distance < best)) continue;
        best = hit.distance;
        // Object and renderers are replaced together, so name, scale, colour and visibility all
        // speak of the same pick. The renderers are held as references that can be tested later,
        // since they may be destroyed while picked.
        currentlyPicked = owner;
        currentlyPickedRenderersCache.clear();
        for (Renderer* r : AllRenderers(owner)) currentlyPickedRenderersCache.emplace_back(r);
        picked = true;
    }
    return picked;
}

}  // namespace OrvaGames::OrvaConsole

#include "framework/DebuggableReflectionCore.h"

// The picker's switch and what it shows and edits of the picked object.
ORVA_DEBUGGABLES(OrvaGames::OrvaConsole::CreativeObjectPicker) {
    ORVA_PROPERTY(bool, ObjectPicker, &Self::ObjectPicker, &Self::SetObjectPicker,
                  DebuggableFieldAttribute("CreativeObjectPicker"));
    // The name has no setter: it is there to be read, unlike the other entries.
    ORVA_PROPERTY(std::string, PickedObjectName, &Self::PickedObjectName, nullptr,
                  DebuggableFieldAttribute("CreativeObjectPicker"));
    ORVA_PROPERTY(Engine::Color, PickedObjectColor, &Self::PickedObjectColor,
                  &Self::SetPickedObjectColor, DebuggableFieldAttribute("CreativeObjectPicker"));
    ORVA_PROPERTY(Engine::Vector3, PickedObjectScale, &Self::PickedObjectScale,
                  &Self::SetPickedObjectScale, DebuggableFieldAttribute("CreativeObjectPicker"));
    ORVA_PROPERTY(bool, PickedObjectVisible, &Self::PickedObjectVisible,
                  &Self::SetPickedObjectVisible, DebuggableFieldAttribute("CreativeObjectPicker"));
}
