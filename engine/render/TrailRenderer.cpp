/*
 * Records where an object has been and turns those points into a camera-facing ribbon. LateUpdate
 * calls Sample, which drops expired points and then lays a new one or moves the head. BuildStrip
 * later reads them once per camera, measuring ages from the time of the last sample, so width,
 * colour and texture position follow age rather than distance.
 */
#include "engine/render/TrailRenderer.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"

namespace Engine {
namespace {
// One material serves all trails until material() clones it for one of them. Culling is off so the
// ribbon shows whichever way its quads wind.
const std::shared_ptr<Material>& DefaultTrailMaterial() {
    static const std::shared_ptr<Material> m = [] {
        auto mat = Material::CreateTransparent("Default-Trail", Color::white());
        mat->lit = false;
        mat->cullMode = CullMode::Off;
        return mat;
    }();
    return m;
}
}  // namespace

TrailRenderer::TrailRenderer() {
    SetSharedMaterial(DefaultTrailMaterial());
    castShadows = false;
    receiveShadows = false;
}

void TrailRenderer::OnEnable() {
    // The base call registers the renderer; without it the trail would never be drawn.
    Renderer::OnEnable();
    // A trail switched back on starts afresh rather than bridging the gap.
    points_.clear();
}

void TrailRenderer::LateUpdate() {
    Sample(transform()->position(), Time::time());
    // Sampling goes on after emitting stops, because only that lets the remaining points expire
    // and this condition come true.
    if (autodestruct && !emitting && points_.empty()) Destroy(gameObject());
}

void TrailRenderer::Sample(const Vector3& position, float now) {
    lastNow_ = now;
    // Expiry comes first and runs even when not emitting. With a time of 0 every earlier point
    // goes at once, leaving a single point and no ribbon.
    std::erase_if(points_, [&](const Point& p) { return now - p.time >= time; });
    if (!emitting) return;
    // Two points at least: the last laid one and the head that follows the object.
    if (points_.size() < 2 || (points_[points_.size() - 2].position - position).sqrMagnitude() >=
                                  minVertexDistance * minVertexDistance) {
        // Distance is measured from the point before the head. With spacing 0.1, points at 0 and
        // 0.05 and the object now at 0.12, a point is added and 0.05 stays fixed; at 0.14 only the
        // head moves, being 0.09 from 0.05.
        points_.push_back({position, now});
    } else {
        // Renewing the time along with the position keeps the head at age zero.
        points_.back() = {position, now};
    }
}

float TrailRenderer::WidthAt(float t) const {
    float w = widthCurve.empty() ? Mathf::Lerp(startWidth, endWidth, t) : widthCurve.Evaluate(t);
    return w * widthMultiplier;
}

void TrailRenderer::BuildStrip(const Vector3& cam, std::vector<ColorVertex>& out) const {
    const int n = positionCount();
    if (n < 2) return;
    // Head (newest) is along = 0, the tail along = 1, by age so the ribbon fades in time.
    auto along = [&](int i) {
        // A point laid 0.2 s before the last sample with a 0.5 s lifetime gives 0.4. The test for
        // a positive time avoids dividing by zero.
        return time > 0 ? Mathf::Clamp01((lastNow_ - points_[i].time) / time) : 1.0f;
    };
    auto side = [&](int i) {
        // The direction runs from the previous to the next point, which smooths bends; the clamped
        // indices make it one-sided at both ends.
        Vector3 tangent =
            points_[std::min(i + 1, n - 1)].position - points_[std::max(i - 1, 0)].position;
        // Perpendicular to both the ribbon and the line to the camera, so the strip turns its flat
        // side to the viewer.
        Vector3 s = Vector3::Cross(tangent, cam - points_[i].position).normalized();
        return s * (WidthAt(along(i)) * 0.5f);
    };
    Vector3 prevSide = side(0);
    for (int i = 0; i + 1 < n; ++i) {
        Vector3 nextSide = side(i + 1);
        float a0 = along(i), a1 = along(i + 1);
        Color c0 = ColorAt(a0), c1 = ColorAt(a1);
        const Vector3 &p0 = points_[i].position, &p1 = points_[i + 1].position;
        out.push_back({p0 - prevSide, {a0, 0}, c0});
        out.push_back({p1 - nextSide, {a1, 0}, c1});
        out.push_back({p1 + nextSide, {a1, 1}, c1});
        out.push_back({p0 + prevSide, {a0, 1}, c0});
        // Adjoining quads reuse the same edge offset, so the ribbon has no cracks at its joints.
        prevSide = nextSide;
    }
}

Bounds TrailRenderer::bounds() const {
    Bounds b;
    if (points_.empty()) {
        b.center = transform()->position();
        return b;
    }
    Vector3 mn = points_[0].position, mx = mn;
    for (const Point& p : points_) {
        mn = Vector3::Min(mn, p.position);
        mx = Vector3::Max(mx, p.position);
    }
    // The ribbon's sideways direction depends on the camera, so the box grows by half the width on
    // all axes.
    float h = Mathf::Max(Mathf::Abs(startWidth), Mathf::Abs(endWidth)) * widthMultiplier * 0.5f;
    if (!widthCurve.empty()) h = Mathf::Max(h, Mathf::Max(WidthAt(0), WidthAt(1)) * 0.5f);
    b.SetMinMax(mn - Vector3(h, h, h), mx + Vector3(h, h, h));
    return b;
}

}  // namespace Engine
