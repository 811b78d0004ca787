#pragma once
// Pointer input for the interface: once per frame, after the game's Update (WorldSystem::
// AfterUpdate, so every input system has polled), it reads the touches and the mouse from
// Engine::Input and turns them into widget events (see EventHandlers.h).
//
// - Each touch is a pointer with its finger id; the mouse's left button is pointer -1. The
//   mouse is used only while no finger is down, since window backends also report the left
//   button as a finger and one contact must not press twice.
// - A pointer hits the topmost graphic that takes pointers (CanvasSystem::Raycast); events
//   go to that object or bubble to its nearest parent that handles them.
// - A press becomes a drag once it moves dragThreshold pixels (at 160 dpi, more on denser
//   screens) from where it began; from then on it is no longer a tap and never clicks. A
//   click needs the release over the object that took the press.
//
// The game asks IsPointerOverWidget(fingerId) so that a tap on a button never reaches it as a
// throw: for a finger that is down (or lifted this frame) it tells whether the finger went
// down on a widget; for the mouse's hover and for a touch not seen yet, whether a widget is
// under it now.
//
// It also holds the selected object (keyboard focus: the text field being edited). Pressing
// anywhere outside the selected object deselects it.
#include <array>
#include <vector>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/EventHandlers.h"

namespace Engine {
struct Touch;
}

namespace Engine::UI {

class EventSystem : public WorldSystem {
public:
    // The world's event system, added on first use.
    static EventSystem& Install(World& world);
    static EventSystem* Of(World* world);
    // The current world's, or null.
    static EventSystem* current();

    // Pixels a press moves before it is a drag, on a 160 dpi screen.
    float dragThreshold = 10.0f;
    // The threshold for this screen: dragThreshold x dpi / 160 (never below dragThreshold).
    float dragThresholdPixels() const;
    // Whether the mouse acts as a pointer (when no finger is down).
    bool processMouse = true;

    bool IsPointerOverWidget(int pointerId);
    // Any touch, or the mouse.
    bool IsPointerOverWidget();
    // The objects of every widget graphic that takes pointers at `screenPixel` (origin
    // bottom-left), topmost first, appended to `out`: what a pointer there would pass through.
    void RaycastAll(const Vector2& screenPixel, std::vector<GameObject*>& out);

    // The pointer's state while the event system tracks it (null otherwise).
    const PointerEventData* GetPointerData(int pointerId) const;

    GameObject* currentSelectedGameObject() const { return selected_.get(); }
    // Sends IDeselectHandler to the old selection and ISelectHandler to the new one.
    void SetSelectedGameObject(GameObject* go);

    void AfterUpdate() override;

    // ---- delivery, for widgets that forward events
    // `from` or its nearest parent with an enabled H handler, or null.
    template <class H>
    static GameObject* GetEventHandler(GameObject* from);
    // Calls `call(H&)` on every enabled H component of `target`; false when it has none.
    template <class H, class F>
    static bool Execute(GameObject* target, F&& call);
    // Execute on GetEventHandler<H>(from); returns the object that handled it.
    template <class H, class F>
    static GameObject* ExecuteHierarchy(GameObject* from, F&& call);

private:
    explicit EventSystem(World& world) : world_(world) {}

    struct Pointer {
        PointerEventData data;
        bool isMouse = false;
        bool down = false;      // held, or lifted this frame
        bool released = false;  // lifted this frame
        bool overWidgetAtPress = false;
        int pressFrame = -1;  // Time::frameCount() of the press
        bool seen = false;    // reported this frame
    };
    Pointer* Find(int id);
    const Pointer* Find(int id) const;
    Pointer& Add(int id, const Vector2& position);
    void ProcessTouch(const Touch& touch);
    void ProcessMouse();
    void Press(Pointer& p);
    void Move(Pointer& p, const Vector2& position);
    void Release(Pointer& p, bool canceled);
    void SetHover(Pointer& p, GameObject* hit);
    GameObject* RaycastObject(const Vector2& canvasPoint);
    void DeselectIfPressedElsewhere(GameObject* hit);

    World& world_;
    std::vector<Pointer> pointers_;
    std::vector<Ref<GameObject>> chain_;  // scratch for enter and exit
    Ref<GameObject> selected_;
    bool selecting_ = false;
    bool mouseSeen_ = false;
};

namespace detail {
inline bool HandlerLive(const Component* c) {
    auto* b = dynamic_cast<const Behaviour*>(c);
    return !b || b->isActiveAndEnabled();
}
}  // namespace detail

template <class H>
GameObject* EventSystem::GetEventHandler(GameObject* from) {
    for (Transform* t = from ? from->transform() : nullptr; t; t = t->parent()) {
        GameObject* go = t->gameObject();
        if (!go->activeInHierarchy()) continue;
        for (const auto& c : go->components())
            if (dynamic_cast<H*>(c.get()) && detail::HandlerLive(c.get())) return go;
    }
    return nullptr;
}

template <class H, class F>
bool EventSystem::Execute(GameObject* target, F&& call) {
    if (!target || !target->activeInHierarchy()) return false;
    // Handlers may add or remove components: call a snapshot, skipping what has gone.
    std::array<Ref<Component>, 8> found;
    std::size_t n = 0;
    for (const auto& c : target->components())
        if (n < found.size() && dynamic_cast<H*>(c.get()) && detail::HandlerLive(c.get()))
            found[n++] = c.get();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = found[i].get();
        if (!c || !detail::HandlerLive(c)) continue;
        call(*dynamic_cast<H*>(c));
    }
    return n > 0;
}

template <class H, class F>
GameObject* EventSystem::ExecuteHierarchy(GameObject* from, F&& call) {
    GameObject* go = GetEventHandler<H>(from);
    if (go) Execute<H>(go, std::forward<F>(call));
    return go;
}

}  // namespace Engine::UI
