#pragma once
// Geometry of a path tween: a start point and the authored points joined by straight lines,
// a Catmull-Rom spline (passing through every point) or cubic Bezier segments (each given as
// control, control, end). Positions are looked up by arc length, so a linear ease moves at a
// constant speed; the length is measured by sampling each curved segment `resolution` times.
#include <span>
#include <vector>

#include "engine/Vector3.h"

namespace Engine {

enum class PathType : unsigned char { Linear, CatmullRom, CubicBezier };

class TweenPath {
public:
    static constexpr int kDefaultResolution = 10;

    // Rebuilds in place, reusing the buffers of an earlier build. With `offset`, every authored
    // point is shifted by it (relative paths). Consecutive repeated points of linear and
    // Catmull-Rom paths are dropped, so a path that lists its own start still works. A Bezier
    // path uses whole triples only.
    void Build(PathType type, const Vector3& start, std::span<const Vector3> points,
               const Vector3& offset = Vector3::zero(), int resolution = kDefaultResolution);

    // Measured length in world units (0 for a path without segments).
    float length() const { return table_.empty() ? 0.0f : table_.back(); }
    int segmentCount() const { return segments_; }
    PathType type() const { return type_; }
    // Start, then the points the path passes through or is shaped by.
    const std::vector<Vector3>& points() const { return points_; }

    // Position at `fraction` (0..1) of the length; the ends are exactly the first and last point.
    Vector3 Evaluate(float fraction) const;
    Vector3 PointAtDistance(float distance) const;
    // Position on segment `segment` at curve parameter u in 0..1 (not length-corrected).
    Vector3 SegmentPoint(int segment, float u) const;

private:
    PathType type_ = PathType::Linear;
    int segments_ = 0;
    int samples_ = 1;  // per segment
    std::vector<Vector3> points_;
    // Cumulative length at each sample: entry segment * samples_ + j is at u = j / samples_.
    std::vector<float> table_;
};

}  // namespace Engine
