#pragma once
// Bands of a camera's viewport, as whole pixel rows up from its bottom edge, in which a
// triangle or a flat face is sure to cover every pixel, or to show its texture no smaller than
// full size, and the rows a box can reach. The GL renderer uses them on a software rasteriser,
// which pays for every pixel: the sky is not drawn over the rows the ground already fills, nor
// tested against depth above everything opaque, and the near ground is drawn without working
// out a mipmap level per pixel (where a texel covers more than a pixel the GL reads the
// full-size level anyway).
//
// Both answers err on the small side: a pixel they promise keeps its promise under any GL's
// rasterising rules and its allowed approximations of the texture's scale, with a margin.
#include "engine/Matrix4x4.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"

namespace Engine {

class ViewportBands {
public:
    // A perspective or orthographic camera (view and projection as the renderer draws with)
    // and its viewport's size in pixels.
    ViewportBands(const Matrix4x4& view, const Matrix4x4& projection, float width, float height);

    // Whether the GL draws triangle (a, b, c) (world space) with this culling (0 off, 1 front
    // faces culled, 2 back faces culled, as CullMode), its model matrix mirroring or not.
    bool Drawn(const Vector3& a, const Vector3& b, const Vector3& c, int cull, bool mirrored) const;

    // Rows [0, result) whose every pixel lies inside the flat convex polygon (world space, in
    // order round its edge), at most `limit`. 0 when the polygon is not flat and convex on
    // screen.
    int FilledRows(const Vector3* polygon, int count, int limit) const;

    // Rows [0, result) that anything inside the box (world space) may show in: none of it
    // reaches the rows at and above. 0 when it is all behind the eye.
    int ReachedRows(const Vector3& min, const Vector3& max) const;

    // Rows [0, result) in which the triangle, wherever it shows, spans at most `maxScale` texels
    // of its texture per pixel (positions in world space, texture coordinates in texels), at
    // most `limit`. Perspective cameras only (else 0).
    int MagnifiedRows(const Vector3 p[3], const Vector2 texels[3], float maxScale, int limit) const;

    // A scale of at most this many texels per pixel is taken as magnified, with room for the
    // GL's own measure of it: llvmpipe and common GPUs take the length of the derivatives or
    // the largest of their parts, never more, and the bound these bands use is itself above
    // the true scale.
    static constexpr float kMagnified = 0.75f;

private:
    Matrix4x4 view_, projection_, viewProjection_;
    Vector3 eye_;      // world space (perspective)
    Vector3 forward_;  // world space, the way the camera looks
    float width_, height_;
    bool perspective_;
    float focal_;  // pixels per unit at view distance 1, the smaller of the two axes
};

}  // namespace Engine
