/*
 * Updates, draws and hit-tests the widget trees of a world. BeforeRender lets the elements run
 * their hooks, then sorts the canvases again and draws them. Drawing and hit testing recurse from
 * SortedCanvases and work out each rect from the parent's placement on the way down; hit testing
 * visits in the reverse of the drawing order, so the topmost graphic answers first. The scratch
 * lists, clip stack and mesh are members reused between calls, so a list from SortedCanvases lasts
 * only until the next call.
 */
#include "engine/ui/CanvasSystem.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/render/Canvas2D.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ICanvasElement.h"

namespace Engine::UI {

namespace {
RectTransform::Placement PlacementOf(const RectTransform* rt,
                                     const RectTransform::Placement& parent) {
    if (!rt) return parent;  // a plain object passes its parent's rect on
    // A canvas takes the canvas placement even when nested, so the parent's placement is ignored.
    if (rt->parts().canvas) return RectTransform::CanvasPlacement();
    return RectTransform::ChildPlacement(parent, *rt);
}

// An element without an owner has no enabled state to check, so it counts as active.
bool ClipsChildren(const RectTransform::Parts& parts) {
    for (const auto& [element, owner] : parts.elements)
        if ((!owner || owner->isActiveAndEnabled()) && element->ClipsChildren()) return true;
    return false;
}

// Runs one side of the ICanvasElement hooks of an object; stops if a hook changed the
// object's components (the parts list would be stale) or destroyed it.
void RunHooks(const Ref<RectTransform>& rt, bool before) {
    const auto& elements = rt->parts().elements;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        auto [element, owner] = elements[i];
        if (owner && !owner->isActiveAndEnabled()) continue;
        if (before)
            element->CanvasUpdate();
        else
            element->CanvasUpdateAfterChildren();
        // Must come before the loop reads `elements` again, as that reference points into the
        // object's parts. rt is tested first because a destroyed object can't be asked whether its
        // parts changed.
        if (!rt || rt->partsChanged()) return;
    }
}

void VisitCanvasTree(GameObject& go) {
    if (!go.activeInHierarchy()) return;
    // Hooks may destroy this object, so `go` is used after them only once `self` has been tested.
    Ref<GameObject> self(&go);
    Ref<RectTransform> rt(RectTransform::Find(&go));
    if (rt) RunHooks(rt, true);
    if (!self) return;
    const auto& children = go.transform()->children();
    for (std::size_t i = 0; i < children.size(); ++i) VisitCanvasTree(*children[i]->gameObject());
    if (self && rt) RunHooks(rt, false);
}
}  // namespace

CanvasSystem& CanvasSystem::Install(World& world) {
    if (CanvasSystem* s = world.GetSystem<CanvasSystem>()) return *s;
    auto* s = world.AddSystem(std::unique_ptr<CanvasSystem>(new CanvasSystem(world)));
    // The canvas system is already in the world at this point, so a lookup made during this call
    // finds it.
    EventSystem::Install(world);
    return *s;
}

CanvasSystem* CanvasSystem::Of(World* world) {
    return world ? world->GetSystem<CanvasSystem>() : nullptr;
}

CanvasSystem::~CanvasSystem() {
    if (sizeSet_) Canvas2D::SetCanvasSize(Vector2::zero());
}

// A repeated registration keeps its old place. After Unregister a canvas gets a new number: if A
// has 0 and B has 1, disabling and enabling A gives it 2, which puts it over B when their
// sortingOrder is equal.
void CanvasSystem::Register(Canvas* canvas) {
    for (const Entry& e : canvases_)
        if (e.canvas.get() == canvas) return;
    canvases_.push_back({canvas, nextOrder_++});
}

void CanvasSystem::Unregister(Canvas* canvas) {
    std::erase_if(canvases_, [&](const Entry& e) { return !e.canvas || e.canvas.get() == canvas; });
}

const std::vector<Canvas*>& CanvasSystem::SortedCanvases() {
    sortScratch_.clear();
    for (Entry& e : canvases_) {
        Canvas* c = e.canvas.get();
        if (c && c->isActiveAndEnabled() && c->isRootCanvas()) sortScratch_.push_back(&e);
    }
    // std::sort isn't stable, so the registration number settles ties: sortingOrder 5, 0, 0 with
    // numbers 0, 1, 2 comes out as numbers 1, 2, 0.
    std::sort(sortScratch_.begin(), sortScratch_.end(), [](const Entry* a, const Entry* b) {
        int sa = a->canvas->sortingOrder, sb = b->canvas->sortingOrder;
        return sa != sb ? sa < sb : a->order < b->order;
    });
    sorted_.clear();
    for (const Entry* e : sortScratch_) sorted_.push_back(e->canvas.get());
    return sorted_;
}

void CanvasSystem::UpdateCanvases() {
    // Hooks may enable or create canvases (a dropdown's list): walk a copy.
    updateScratch_.clear();
    for (Canvas* c : SortedCanvases()) updateScratch_.emplace_back(c);
    // Each entry reads null once its canvas is destroyed, so one deleted by an earlier hook is
    // skipped. A canvas enabled during the walk gets its hooks on the next pass.
    for (std::size_t i = 0; i < updateScratch_.size(); ++i)
        if (Canvas* c = updateScratch_[i].get()) VisitCanvasTree(*c->gameObject());
}

void CanvasSystem::DrawCanvases() {
    const auto& canvases = SortedCanvases();
    // The size is reset once, when the last canvas goes, and then left alone while there are none.
    if (!canvases.empty()) {
        Canvas2D::SetCanvasSize(Canvas::size());
        sizeSet_ = true;
    } else if (sizeSet_) {
        Canvas2D::SetCanvasSize(Vector2::zero());
        sizeSet_ = false;
    }
    clips_.clear();
    for (Canvas* c : canvases) Draw(*c->gameObject(), RectTransform::CanvasPlacement(), 1.0f);
}

void CanvasSystem::ApplyMeshModifiers(const std::vector<IMeshModifier*>& modifiers, int mark) {
    Canvas2D::TakeSince(mark, drawn_, drawnTextures_);
    const std::size_t n = drawn_.size();
    // Also keeps n from being zero in the modulo below.
    if (n == 0) return;
    mesh_.Clear();
    for (const CanvasVertex& d : drawn_) {
        UIVertex v;
        v.position = Vector3(d.position.x, d.position.y, 0);
        v.color = Color32::From(d.color);
        v.uv0 = Vector4{d.uv.x, d.uv.y, 0, 0};
        mesh_.AddVert(v);
    }
    for (IMeshModifier* m : modifiers)
        if (m->meshModifierActive()) m->ModifyMesh(mesh_);
    // Effects that add copies keep each copy in the drawn order, so output vertex j has the
    // texture of drawn vertex j mod n; runs of one texture go out as one draw.
    const std::vector<UIVertex>& out = mesh_.vertices();
    drawn_.clear();
    for (const UIVertex& v : out)
        drawn_.push_back({{v.position.x, v.position.y}, {v.uv0.x, v.uv0.y}, v.color.ToColor()});
    std::size_t start = 0;
    // The last turn, j == size, flushes the final run. With three vertices of texture A, three of
    // B and a modifier that doubles them to twelve, the cuts fall at 3, 6, 9 and 12; with a single
    // texture all twelve go out in one draw.
    for (std::size_t j = 1; j <= drawn_.size(); ++j) {
        const Texture2D* t = drawnTextures_[start % n];
        // Runs are cut at whole triangles, where a texture can change.
        if (j < drawn_.size() && (j % 3 != 0 || drawnTextures_[j % n] == t)) continue;
        Canvas2D::Redraw(drawn_.data() + start, static_cast<int>(j - start), t);
        start = j;
    }
}

void CanvasSystem::Draw(GameObject& go, const RectTransform::Placement& parent, float alpha) {
    if (!go.activeInHierarchy()) return;
    const RectTransform* rt = RectTransform::Find(&go);
    RectTransform::Placement p = PlacementOf(rt, parent);
    bool clip = false;
    Rect rect = p.visualWorld();
    if (rt) {
        const RectTransform::Parts& parts = rt->parts();
        // alpha is this call's own copy, so siblings are unaffected. A group of 0.5 under an
        // inherited 0.5 gives 0.25, or 0.5 if it ignores its parents.
        for (const CanvasGroup* g : parts.groups)
            if (g->isActiveAndEnabled())
                alpha = g->ignoreParentGroups ? g->alpha : alpha * g->alpha;
        if (alpha <= 0) return;
        // Points into clips_, so it must not be used after the push below.
        const Rect* cut = clips_.empty() ? nullptr : &clips_.back();
        for (Graphic* g : parts.graphics) {
            if (!g->isActiveAndEnabled()) continue;
            // Wholly outside the clip rect it would draw nothing anyway (long scroll lists).
            if (cut && g->StaysInsideRect() && !cut->Overlaps(rect)) continue;
            bool modified = false;
            for (IMeshModifier* m : parts.meshModifiers) modified |= m->meshModifierActive();
            // Taken before each graphic draws, so the modifiers receive that graphic's vertices
            // and no earlier ones.
            const int mark = modified ? Canvas2D::vertexCount() : 0;
            g->Draw({rect, p.visualScale, alpha});
            if (modified) ApplyMeshModifiers(parts.meshModifiers, mark);
        }
        clip = ClipsChildren(parts);
    }
    // Pushed after the object's own graphics, so its rect cuts only its children. clips_ holds the
    // running intersection: 0..100 around 50..150 leaves 50..100 for the overlap test.
    if (clip) {
        Canvas2D::PushClipRect(rect);
        clips_.push_back(clips_.empty() ? rect : clips_.back().Intersection(rect));
    }
    const auto& children = go.transform()->children();
    for (std::size_t i = 0; i < children.size(); ++i) Draw(*children[i]->gameObject(), p, alpha);
    if (clip) {
        Canvas2D::PopClipRect();
        clips_.pop_back();
    }
}

Graphic* CanvasSystem::Raycast(const Vector2& point) {
    const auto& canvases = SortedCanvases();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it)
        if (Graphic* g =
                Hit(*(*it)->gameObject(), RectTransform::CanvasPlacement(), point, true, nullptr))
            return g;
    return nullptr;
}

// Appends to `out` from top to bottom without clearing it. Given a list, Hit returns null even on
// a hit, so the walk goes on through all the canvases.
void CanvasSystem::RaycastAll(const Vector2& point, std::vector<Graphic*>& out) {
    const auto& canvases = SortedCanvases();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it)
        Hit(*(*it)->gameObject(), RectTransform::CanvasPlacement(), point, true, nullptr, &out);
}

Graphic* CanvasSystem::Hit(GameObject& go, const RectTransform::Placement& parent,
                           const Vector2& point, bool blocks, const Rect* clip,
                           std::vector<Graphic*>* all) {
    if (!go.activeInHierarchy()) return nullptr;
    const RectTransform* rt = RectTransform::Find(&go);
    RectTransform::Placement p = PlacementOf(rt, parent);
    const RectTransform::Parts* parts = rt ? &rt->parts() : nullptr;
    if (parts)
        for (const CanvasGroup* g : parts->groups)
            if (g->isActiveAndEnabled())
                blocks = g->ignoreParentGroups ? g->blocksRaycasts : blocks && g->blocksRaycasts;

    // Tests against world(), while Draw uses visualWorld(), so a purely visual change doesn't move
    // the area that takes presses.
    Rect rect = p.world();
    Rect childClip;
    const Rect* innerClip = clip;
    if (parts && ClipsChildren(*parts)) {
        childClip = clip ? clip->Intersection(rect) : rect;
        innerClip = &childClip;
    }
    // Nothing under a clip the point is outside of can be hit.
    if (!innerClip || innerClip->Contains(point)) {
        const auto& children = go.transform()->children();
        for (std::size_t i = children.size(); i-- > 0;)
            if (Graphic* g = Hit(*children[i]->gameObject(), p, point, blocks, innerClip, all))
                return g;
    }
    // The object's own graphics answer to the outer clip, matching Draw. `blocks` is checked only
    // after the children, because a group below that ignores its parents can turn it back on.
    if (!parts || !blocks || (clip && !clip->Contains(point))) return nullptr;
    for (std::size_t i = parts->graphics.size(); i-- > 0;) {
        Graphic* g = parts->graphics[i];
        if (g->raycastTarget && g->isActiveAndEnabled() && g->Raycast(point, rect)) {
            if (!all) return g;
            all->push_back(g);
        }
    }
    return nullptr;
}

void CanvasSystem::PollInput() {
    // Ends the Canvas2D frame from here only in a world that has no RenderSystem.
    if (!world_.GetSystem<RenderSystem>()) Canvas2D::EndFrame();
}

void CanvasSystem::BeforeRender() {
    // Hooks run first so that what they change is drawn in the same frame.
    UpdateCanvases();
    DrawCanvases();
}

}  // namespace Engine::UI
