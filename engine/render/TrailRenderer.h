#pragma once
// A ribbon behind a moving object: the positions it passed in the last `time` seconds, drawn as
// a camera-facing strip whose width and colour run from the head (0) to the tail (1).
//
// Points are taken in LateUpdate (after the object moved), a new one each time the object is
// more than minVertexDistance from the last; the head always follows the object.
#include <vector>

#include "engine/AnimationCurve.h"
#include "engine/render/ColorVertex.h"
#include "engine/render/Gradient.h"
#include "engine/render/Renderer.h"

namespace Engine {

class TrailRenderer : public Renderer {
public:
    TrailRenderer();

    float time = 0.5f;          // seconds a point lives
    float startWidth = 0.2f;    // at the head, world units
    float endWidth = 0.0f;      // at the tail
    AnimationCurve widthCurve;  // when not empty, replaces the start-to-end blend
    float widthMultiplier = 1.0f;
    Gradient colorGradient;          // over the length; empty: white
    float minVertexDistance = 0.1f;  // world units
    bool emitting = true;
    bool autodestruct = false;  // destroy the object once emitting stopped and the trail faded

    struct Point {
        Vector3 position;
        float time;  // Time::time when it was laid
    };
    // Oldest first; the last is the head.
    const std::vector<Point>& points() const { return points_; }
    int positionCount() const { return static_cast<int>(points_.size()); }
    void Clear() { points_.clear(); }
    // Lays points and drops old ones as LateUpdate does, at game time `now`.
    void Sample(const Vector3& position, float now);

    float WidthAt(float along01) const;
    Color ColorAt(float along01) const { return colorGradient.Evaluate(along01); }

    // Appends one quad per segment, facing `cameraPosition`.
    void BuildStrip(const Vector3& cameraPosition, std::vector<ColorVertex>& out) const;

    Bounds bounds() const override;
    void LateUpdate() override;
    void OnEnable() override;

private:
    std::vector<Point> points_;
    float lastNow_ = 0;
};

}  // namespace Engine
