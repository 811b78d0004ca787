/*
 * Works out where a widget lies on the canvas by climbing to the nearest Canvas (or the top of the
 * hierarchy) and applying each RectTransform's anchors, offsets and Transform on the way back
 * down. Each Placement keeps an unscaled layout rect beside a scale-and-offset mapping, so scaling
 * never feeds back into the layout of children. Placements are not cached: each query repeats the
 * climb, and field changes show at once. The lists of interface components are cached per object
 * and rebuilt when its components change.
 */
#include "engine/ui/RectTransform.h"

#include <typeinfo>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ICanvasElement.h"
#include "engine/ui/IMeshModifier.h"

namespace Engine::UI {

namespace {
// Sorts the corners, since a negative scale or a strongly negative sizeDelta can put the
// lower-left corner beyond the upper-right one.
Rect Normalised(float x0, float y0, float x1, float y1) {
    return Rect::MinMaxRect(Mathf::Min(x0, x1), Mathf::Min(y0, y1), Mathf::Max(x0, x1),
                            Mathf::Max(y0, y1));
}

Rect Map(const Rect& r, const Vector2& scale, const Vector2& offset) {
    Vector2 a = r.min() * scale + offset, b = r.max() * scale + offset;
    return Normalised(a.x, a.y, b.x, b.y);
}
}  // namespace

RectTransform* RectTransform::Create(std::string name, Component* parent) {
    GameObject* go = GameObject::Create(std::move(name), parent ? parent->transform() : nullptr);
    return go->AddComponent<RectTransform>();
}

RectTransform* RectTransform::Of(GameObject* go) {
    if (!go) return nullptr;
    if (auto* rt = Find(go)) return rt;
    return go->AddComponent<RectTransform>();
}

RectTransform* RectTransform::Find(const GameObject* go) {
    if (!go) return nullptr;
    // Exact type tests (the class is final) rather than searches of the class hierarchy: first
    // by type_info address, which matches at once within one binary, then by name. [0] is the
    // object's Transform.
    const auto& all = go->components();
    for (std::size_t i = 1; i < all.size(); ++i)
        if (&typeid(*all[i]) == &typeid(RectTransform))
            return static_cast<RectTransform*>(all[i].get());
    for (std::size_t i = 1; i < all.size(); ++i)
        if (typeid(*all[i]) == typeid(RectTransform))
            return static_cast<RectTransform*>(all[i].get());
    return nullptr;
}

// Growing or shrinking also moves the pivot, so anchoredPosition must take its share. With pivot
// 0.5, position 0 and size 100, moving offsetMin from -50 to -30 gives size 80 and position 10,
// and offsetMax stays 50.
void RectTransform::SetOffsetMin(const Vector2& value) {
    Vector2 change = value - offsetMin();
    sizeDelta -= change;
    anchoredPosition += change * (Vector2::one() - pivot);
}

void RectTransform::SetOffsetMax(const Vector2& value) {
    Vector2 change = value - offsetMax();
    sizeDelta += change;
    anchoredPosition += change * pivot;
}

void RectTransform::StretchToParent(const Vector2& insetMin, const Vector2& insetMax) {
    SetAnchors({0, 0}, {1, 1});
    SetOffsetMin(insetMin);
    // Negated because offsets point right and up: an inset of 20 is an offsetMax of -20.
    SetOffsetMax(-insetMax);
}

void RectTransform::PlaceAt(const Vector2& point, const Vector2& position, const Vector2& size) {
    SetAnchors(point, point);
    pivot = point;
    anchoredPosition = position;
    sizeDelta = size;
}

Rect RectTransform::Placement::world() const { return Map(layout, scale, offset); }
Rect RectTransform::Placement::visualWorld() const {
    return Map(layout, visualScale, visualOffset);
}

RectTransform::Placement RectTransform::CanvasPlacement() {
    Placement p;
    Vector2 size = Canvas::size();
    p.layout = Rect(0, 0, size.x, size.y);
    return p;
}

RectTransform::Placement RectTransform::ChildPlacement(const Placement& parent,
                                                       const RectTransform& child) {
    const Rect& P = parent.layout;
    const Transform* t = child.transform();
    Vector2 moved = Vector2(t->localPosition());
    Vector2 lo = P.min() + P.size() * child.anchorMin + child.offsetMin() + moved;
    Vector2 hi = P.min() + P.size() * child.anchorMax + child.offsetMax() + moved;

    Placement out;
    out.layout = Normalised(lo.x, lo.y, hi.x, hi.y);
    // Taken from the unsorted corners, so the pivot fraction still counts from the anchorMin side
    // when the rect is inverted.
    Vector2 pivotPoint = lo + (hi - lo) * child.pivot;
    // Scaling by s about the pivot, then the parent's mapping: q -> (p + (q - p) s) S + O.
    Vector2 s = Vector2(t->localScale());
    out.scale = s * parent.scale;
    // With an unscaled parent, a rect from 450 to 550 with its pivot at 500 and scale 2 gets
    // offset 500 * (1 - 2) = -500, so it maps to 400..600 and the pivot stays at 500.
    out.offset = pivotPoint * (Vector2::one() - s) * parent.scale + parent.offset;
    // Press feedback multiplies down the chain, so a pressed widget's children are drawn shrunk
    // with it.
    Vector2 vs = s * child.visualScale;
    out.visualScale = vs * parent.visualScale;
    out.visualOffset =
        pivotPoint * (Vector2::one() - vs) * parent.visualScale + parent.visualOffset;
    return out;
}

RectTransform::Placement RectTransform::parentPlacement() const {
    // Ancestors without a RectTransform or Canvas are passed over, so their position and scale
    // have no effect on the widget.
    for (Transform* t = transform()->parent(); t; t = t->parent()) {
        GameObject* go = t->gameObject();
        if (auto* rt = Find(go)) return rt->placement();
        if (go->GetComponent<Canvas>()) return CanvasPlacement();
    }
    return CanvasPlacement();
}

RectTransform::Placement RectTransform::placement() const {
    // Ends the recursion: a canvas object's own anchors and Transform, and everything above it,
    // are ignored.
    if (parts().canvas) return CanvasPlacement();
    return ChildPlacement(parentPlacement(), *this);
}

bool RectTransform::partsChanged() const {
    const auto& all = gameObject()->components();
    // Components are only ever appended or erased: a count and the newest one's id (never
    // reused) tell any change apart.
    return all.size() != partsCount_ || all.back()->GetInstanceID() != partsLastId_;
}

const RectTransform::Parts& RectTransform::parts() const {
    // The stored count starts at 0 while the object holds at least this component, so the first
    // call always scans. The returned reference is to lists that a later rescan rewrites in place,
    // which invalidates iterators held over them.
    if (!partsChanged()) return parts_;
    const auto& all = gameObject()->components();
    partsCount_ = all.size();
    partsLastId_ = all.back()->GetInstanceID();
    parts_.canvas = false;
    parts_.graphics.clear();
    parts_.groups.clear();
    parts_.elements.clear();
    parts_.meshModifiers.clear();
    // The tests are independent because one component can belong to several lists.
    for (const auto& c : all) {
        Component* comp = c.get();
        if (dynamic_cast<Canvas*>(comp)) parts_.canvas = true;
        if (auto* g = dynamic_cast<Graphic*>(comp)) parts_.graphics.push_back(g);
        if (auto* g = dynamic_cast<CanvasGroup*>(comp)) parts_.groups.push_back(g);
        if (auto* e = dynamic_cast<ICanvasElement*>(comp))
            parts_.elements.emplace_back(e, dynamic_cast<Behaviour*>(comp));
        if (auto* m = dynamic_cast<IMeshModifier*>(comp)) parts_.meshModifiers.push_back(m);
    }
    return parts_;
}

Rect RectTransform::worldRect() const { return placement().world(); }

Vector2 RectTransform::size() const { return placement().layout.size(); }

}  // namespace Engine::UI
