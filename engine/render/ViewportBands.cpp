#include "engine/render/ViewportBands.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

// A polygon being clipped: clip-space positions, and the view-space points they came from.
struct ClipVertex {
    float x, y, z, w;
    Vector3 view;
};

// A triangle or quad clipped by up to six planes keeps at most ten corners.
constexpr int kMaxCorners = 12;

struct Polygon {
    ClipVertex v[kMaxCorners];
    int n = 0;
};

// Keeps the part where a x + b y + c z + d w >= 0 (clip space).
void Clip(Polygon& poly, float a, float b, float c, float d) {
    if (poly.n == 0) return;
    Polygon out;
    for (int i = 0; i < poly.n && out.n + 2 <= kMaxCorners; ++i) {
        const ClipVertex& p = poly.v[i];
        const ClipVertex& q = poly.v[(i + 1) % poly.n];
        const float dp = a * p.x + b * p.y + c * p.z + d * p.w;
        const float dq = a * q.x + b * q.y + c * q.z + d * q.w;
        if (dp >= 0) out.v[out.n++] = p;
        if ((dp >= 0) != (dq >= 0)) {
            const float t = dp / (dp - dq);
            out.v[out.n++] = {p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t, p.z + (q.z - p.z) * t,
                              p.w + (q.w - p.w) * t, Vector3::LerpUnclamped(p.view, q.view, t)};
        }
    }
    poly = out;
}

float Cross2(float ax, float ay, float bx, float by) { return ax * by - ay * bx; }

// The largest rows in [0, limit] for which `holds` does, given that it holds for fewer rows
// whenever it holds for more.
template <class F>
int LargestRows(int limit, F holds) {
    if (limit <= 0) return 0;
    if (holds(limit)) return limit;
    int lo = 0, hi = limit;  // holds(lo), !holds(hi)
    while (hi - lo > 1) {
        const int mid = lo + (hi - lo) / 2;
        (holds(mid) ? lo : hi) = mid;
    }
    return lo;
}

}  // namespace

ViewportBands::ViewportBands(const Matrix4x4& view, const Matrix4x4& projection, float width,
                             float height)
    : view_(view),
      projection_(projection),
      viewProjection_(projection * view),
      width_(width),
      height_(height) {
    const Matrix4x4 cameraToWorld = view.inverse();
    eye_ = cameraToWorld.MultiplyPoint3x4(Vector3::zero());
    forward_ = cameraToWorld.MultiplyVector(Vector3::forward()).normalized();
    perspective_ = projection(3, 3) == 0 && projection(3, 2) != 0;
    focal_ =
        std::min(std::abs(projection(0, 0)) * width, std::abs(projection(1, 1)) * height) * 0.5f;
}

bool ViewportBands::Drawn(const Vector3& a, const Vector3& b, const Vector3& c, int cull,
                          bool mirrored) const {
    if (cull == 0) return true;
    // Front faces turn clockwise on screen in this left-handed space: their cross product
    // points to the viewer. A mirroring model matrix turns them over, and the GL with them.
    const Vector3 toViewer = perspective_ ? eye_ - a : -forward_;
    const bool front = (Vector3::Dot(Vector3::Cross(b - a, c - a), toViewer) > 0) != mirrored;
    return cull == 1 ? !front : front;
}

int ViewportBands::FilledRows(const Vector3* polygon, int count, int limit) const {
    if (count < 3 || count > 4 || width_ < 1 || height_ < 1) return 0;
    Polygon poly;
    for (int i = 0; i < count; ++i) {
        const Vector3& p = polygon[i];
        const Matrix4x4& m = viewProjection_;
        poly.v[poly.n++] = {m(0, 0) * p.x + m(0, 1) * p.y + m(0, 2) * p.z + m(0, 3),
                            m(1, 0) * p.x + m(1, 1) * p.y + m(1, 2) * p.z + m(1, 3),
                            m(2, 0) * p.x + m(2, 1) * p.y + m(2, 2) * p.z + m(2, 3),
                            m(3, 0) * p.x + m(3, 1) * p.y + m(3, 2) * p.z + m(3, 3),
                            {}};
    }
    // In front of the near plane, and clear of the far one: a surface right on it may be
    // clipped or leave the far depth there.
    Clip(poly, 0, 0, 1, 1);
    Clip(poly, 0, 0, -1, 0.999f);
    if (poly.n < 3) return 0;
    float sx[kMaxCorners], sy[kMaxCorners];
    for (int i = 0; i < poly.n; ++i) {
        const float w = poly.v[i].w;
        if (!(w > 0)) return 0;
        sx[i] = (poly.v[i].x / w + 1) * 0.5f * width_;
        sy[i] = (poly.v[i].y / w + 1) * 0.5f * height_;
    }
    float area = 0;
    for (int i = 0; i < poly.n; ++i) {
        const int j = (i + 1) % poly.n;
        area += Cross2(sx[i], sy[i], sx[j], sy[j]);
    }
    if (!(std::abs(area) > 1)) return 0;
    const float turn = area > 0 ? 1.0f : -1.0f;  // inside is on this side of every edge
    // Unit inward normals of the edges; a corner that turns the other way is not convex.
    float nx[kMaxCorners], ny[kMaxCorners], nc[kMaxCorners];
    int edges = 0;
    for (int i = 0; i < poly.n; ++i) {
        const int j = (i + 1) % poly.n, k = (i + 2) % poly.n;
        const float ex = sx[j] - sx[i], ey = sy[j] - sy[i];
        const float len = std::sqrt(ex * ex + ey * ey);
        if (len < 1e-3f) continue;  // a corner clipping made twice
        const float fx = sx[k] - sx[j], fy = sy[k] - sy[j];
        const float flen = std::sqrt(fx * fx + fy * fy);
        if (turn * Cross2(ex, ey, fx, fy) < -1e-4f * len * flen) return 0;
        nx[edges] = -turn * ey / len;
        ny[edges] = turn * ex / len;
        nc[edges] = -(nx[edges] * sx[i] + ny[edges] * sy[i]);
        ++edges;
    }
    if (edges < 3) return 0;
    // A pixel is drawn when its centre is inside; the band's outermost centres must be a pixel
    // inside every edge, so rounding of the clipped corners and of the GL's own edge maths
    // cannot leave one out.
    constexpr float kMargin = 1.0f;
    auto inside = [&](float x, float y) {
        for (int e = 0; e < edges; ++e)
            if (nx[e] * x + ny[e] * y + nc[e] < kMargin) return false;
        return true;
    };
    const float x0 = 0.5f, x1 = width_ - 0.5f, y0 = 0.5f;
    if (!inside(x0, y0) || !inside(x1, y0)) return 0;
    return LargestRows(std::min(limit, static_cast<int>(height_)), [&](int rows) {
        const float y1 = static_cast<float>(rows) - 0.5f;
        return inside(x0, y1) && inside(x1, y1);
    });
}

int ViewportBands::ReachedRows(const Vector3& min, const Vector3& max) const {
    // The box's corners in front of the near plane and where its edges cross that plane: the
    // part of the box the GL keeps is their convex hull, so its highest point on screen is one
    // of them.
    const Matrix4x4& m = viewProjection_;
    float cy[8], cz[8], cw[8];
    for (int k = 0; k < 8; ++k) {
        const Vector3 p(k & 1 ? max.x : min.x, k & 2 ? max.y : min.y, k & 4 ? max.z : min.z);
        cy[k] = m(1, 0) * p.x + m(1, 1) * p.y + m(1, 2) * p.z + m(1, 3);
        cz[k] = m(2, 0) * p.x + m(2, 1) * p.y + m(2, 2) * p.z + m(2, 3);
        cw[k] = m(3, 0) * p.x + m(3, 1) * p.y + m(3, 2) * p.z + m(3, 3);
    }
    float top = -1e30f;
    bool any = false;
    auto reach = [&](float y, float w) {
        if (!(w > 0)) {
            top = 1e30f;  // numerically at the eye: anywhere
            return;
        }
        top = std::max(top, (y / w + 1) * 0.5f * height_);
        any = true;
    };
    for (int k = 0; k < 8; ++k) {
        if (cz[k] + cw[k] >= 0) reach(cy[k], cw[k]);
        for (int axis = 1; axis < 8; axis <<= 1) {
            const int j = k | axis;
            if (j == k) continue;
            const float dk = cz[k] + cw[k], dj = cz[j] + cw[j];
            if ((dk >= 0) == (dj >= 0)) continue;
            const float t = dk / (dk - dj);
            reach(cy[k] + (cy[j] - cy[k]) * t, cw[k] + (cw[j] - cw[k]) * t);
        }
    }
    if (!any && top < 0) return 0;
    // Two rows more for rounding and for pixels a primitive touches past its exact outline.
    const float rows = std::ceil(top) + 2;
    return rows >= height_ ? static_cast<int>(height_) : rows <= 0 ? 0 : static_cast<int>(rows);
}

int ViewportBands::MagnifiedRows(const Vector3 p[3], const Vector2 texels[3], float maxScale,
                                 int limit) const {
    if (!perspective_ || width_ < 1 || height_ < 1 || !(focal_ > 0)) return 0;
    const Vector3 v[3] = {view_.MultiplyPoint3x4(p[0]), view_.MultiplyPoint3x4(p[1]),
                          view_.MultiplyPoint3x4(p[2])};
    const Vector3 e1 = v[1] - v[0], e2 = v[2] - v[0];
    Vector3 n = Vector3::Cross(e1, e2);
    const float twiceArea = n.magnitude();
    limit = std::min(limit, static_cast<int>(height_));
    if (!(twiceArea > 1e-12f)) return limit;  // no area: no pixels
    n = n / twiceArea;
    // Distance from the eye (the view-space origin) to the triangle's plane.
    const float h = std::abs(Vector3::Dot(n, v[0]));
    if (!(h > 1e-6f)) return 0;

    // Texels per unit along the plane, at most: the largest singular value of the map from
    // the plane to texture space, in an orthonormal frame (u, w) of the plane.
    const float len1 = e1.magnitude();
    const Vector3 u = e1 / len1, w = Vector3::Cross(n, u);
    const float a00 = len1, a01 = Vector3::Dot(e2, u), a11 = Vector3::Dot(e2, w);
    if (!(std::abs(a00 * a11) > 1e-12f)) return limit;
    const float d1x = texels[1].x - texels[0].x, d2x = texels[2].x - texels[0].x;
    const float d1y = texels[1].y - texels[0].y, d2y = texels[2].y - texels[0].y;
    // J = D A^-1 with A = [a00 a01; 0 a11].
    const float j00 = d1x / a00, j10 = d1y / a00;
    const float j01 = (d2x - j00 * a01) / a11, j11 = (d2y - j10 * a01) / a11;
    const float s = j00 * j00 + j01 * j01 + j10 * j10 + j11 * j11;
    const float det = j00 * j11 - j01 * j10;
    const float sigma = std::sqrt(0.5f * (s + std::sqrt(std::max(0.0f, s * s - 4 * det * det))));
    if (!(sigma > 0)) return limit;  // one texel everywhere

    // At a point at distance t from the eye, one pixel's step moves along the plane by at most
    // t / f (1 + t / h): t / f across the ray, and as much again times t / h where the plane
    // slants away from it. Both grow with t, which is largest at a corner of the triangle's
    // part in the band. The band is taken two pixels larger all round, for the neighbours a
    // GL differences texture coordinates with.
    const Matrix4x4& m = projection_;
    auto clip = [&](const Vector3& q) {
        return ClipVertex{m(0, 0) * q.x + m(0, 1) * q.y + m(0, 2) * q.z + m(0, 3),
                          m(1, 0) * q.x + m(1, 1) * q.y + m(1, 2) * q.z + m(1, 3),
                          m(2, 0) * q.x + m(2, 1) * q.y + m(2, 2) * q.z + m(2, 3),
                          m(3, 0) * q.x + m(3, 1) * q.y + m(3, 2) * q.z + m(3, 3), q};
    };
    const ClipVertex c[3] = {clip(v[0]), clip(v[1]), clip(v[2])};
    const float padX = 1 + 4 / width_, padY = 1 + 4 / height_;
    return LargestRows(limit, [&](int rows) {
        Polygon poly;
        for (const ClipVertex& cv : c) poly.v[poly.n++] = cv;
        Clip(poly, 0, 0, 1, 1);      // in front of the near plane
        Clip(poly, 1, 0, 0, padX);   // right of the left edge
        Clip(poly, -1, 0, 0, padX);  // left of the right edge
        Clip(poly, 0, 1, 0, padY);   // above the bottom edge
        Clip(poly, 0, -1, 0, -1 + 2 * (static_cast<float>(rows) + 2) / height_);
        float t = 0;
        for (int i = 0; i < poly.n; ++i) t = std::max(t, poly.v[i].view.magnitude());
        return sigma * (t / focal_) * (1 + t / h) <= maxScale;
    });
}

}  // namespace Engine
