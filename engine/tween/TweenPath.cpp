/*
 * Turns a start point and authored points into curve segments plus a table of cumulative length,
 * then uses that table to turn a distance back into a position. Build fills the points, the
 * segment count and the table together, and the lookups rely on all three agreeing. Evaluate
 * scales its fraction to a distance, PointAtDistance finds the table interval holding it, and
 * SegmentPoint computes the curve there. Build also calls SegmentPoint to measure, so points and
 * type must be set before sampling starts.
 */
#include "engine/tween/TweenPath.h"

#include <algorithm>

namespace Engine {
namespace {

Vector3 Lerp(const Vector3& a, const Vector3& b, float u) { return a * (1.0f - u) + b * u; }

}  // namespace

void TweenPath::Build(PathType type, const Vector3& start, std::span<const Vector3> points,
                      const Vector3& offset, int resolution) {
    type_ = type;
    points_.clear();
    table_.clear();
    points_.push_back(start);
    if (type == PathType::CubicBezier) {
        // Integer division drops an incomplete last triple: 7 points give whole = 6, hence two
        // segments.
        std::size_t whole = points.size() / 3 * 3;
        for (std::size_t i = 0; i < whole; ++i) points_.push_back(points[i] + offset);
        segments_ = static_cast<int>(whole / 3);
    } else {
        for (const Vector3& p : points) {
            Vector3 q = p + offset;
            // Compares with the last point kept, so a run of repeats collapses to one; if only the
            // start remains, there are zero segments.
            if (q != points_.back()) points_.push_back(q);
        }
        segments_ = static_cast<int>(points_.size()) - 1;
    }
    // Straight segments are measured exactly by their ends.
    samples_ = type == PathType::Linear ? 1 : std::max(1, resolution);
    // The table stays empty here, so length() is 0 and the lookups must test segments_ before
    // indexing it.
    if (segments_ == 0) return;

    table_.reserve(static_cast<std::size_t>(segments_ * samples_ + 1));
    // Adjacent segments share their boundary sample, hence the single extra entry: 2 segments of
    // 10 samples need 21.
    table_.push_back(0.0f);
    Vector3 previous = points_[0];
    float total = 0.0f;
    for (int s = 0; s < segments_; ++s) {
        for (int j = 1; j <= samples_; ++j) {
            Vector3 p = SegmentPoint(s, static_cast<float>(j) / static_cast<float>(samples_));
            total += Vector3::Distance(previous, p);
            table_.push_back(total);
            previous = p;
        }
    }
}

Vector3 TweenPath::SegmentPoint(int s, float u) const {
    switch (type_) {
        case PathType::Linear:
            return Lerp(points_[s], points_[s + 1], u);
        case PathType::CatmullRom: {
            const Vector3& p1 = points_[s];
            const Vector3& p2 = points_[s + 1];
            // Missing neighbours at the ends are mirrored, which keeps the end tangents natural.
            Vector3 p0 = s > 0 ? points_[s - 1] : p1 * 2.0f - p2;
            Vector3 p3 = s + 2 < static_cast<int>(points_.size()) ? points_[s + 2] : p2 * 2.0f - p1;
            if (u <= 0.0f) return p1;
            if (u >= 1.0f) return p2;
            float u2 = u * u, u3 = u2 * u;
            return (p1 * 2.0f + (p2 - p0) * u + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * u2 +
                    (p1 * 3.0f - p0 - p2 * 3.0f + p3) * u3) *
                   0.5f;
        }
        case PathType::CubicBezier: {
            // The stride is 3 because one segment's end is the next one's start: segment 1 uses
            // points 3 to 6.
            const Vector3& p0 = points_[s * 3];
            const Vector3& c0 = points_[s * 3 + 1];
            const Vector3& c1 = points_[s * 3 + 2];
            const Vector3& p1 = points_[s * 3 + 3];
            if (u <= 0.0f) return p0;
            if (u >= 1.0f) return p1;
            float v = 1.0f - u;
            return p0 * (v * v * v) + c0 * (3.0f * v * v * u) + c1 * (3.0f * v * u * u) +
                   p1 * (u * u * u);
        }
    }
    return points_[s];
}

Vector3 TweenPath::Evaluate(float fraction) const {
    if (segments_ == 0) return points_.empty() ? Vector3::zero() : points_[0];
    if (fraction <= 0.0f) return points_.front();
    if (fraction >= 1.0f) return points_.back();
    return PointAtDistance(fraction * length());
}

Vector3 TweenPath::PointAtDistance(float distance) const {
    if (segments_ == 0) return points_.empty() ? Vector3::zero() : points_[0];
    if (distance <= 0.0f) return points_.front();
    // Past this check some entry exceeds the distance, so upper_bound cannot return end() and
    // table_[i + 1] exists.
    if (distance >= length()) return points_.back();
    // First sample beyond the distance; the one before it starts the bracketing interval.
    auto it = std::upper_bound(table_.begin(), table_.end(), distance);
    int i = static_cast<int>(it - table_.begin()) - 1;
    float span = table_[i + 1] - table_[i];
    float frac = span > 0.0f ? (distance - table_[i]) / span : 0.0f;
    // With 10 samples per segment, i = 13 and frac = 0.5 give segment 1 and u = (3 + 0.5) / 10 =
    // 0.35.
    int segment = i / samples_;
    float u = (static_cast<float>(i % samples_) + frac) / static_cast<float>(samples_);
    return SegmentPoint(segment, u);
}

}  // namespace Engine
