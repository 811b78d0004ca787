#pragma once
// A curve of keys joined by cubic Hermite segments, authored in JSON:
//   {"keys": [{"time": 0, "value": 0, "inTangent": 0, "outTangent": 1}, ...],
//    "preWrapMode": "Clamp", "postWrapMode": "Clamp"}
// Tangents are slopes (value units per time unit) and default to 0. Outside the keys the wrap
// modes apply: Clamp holds the end value, Loop repeats the keyed range, PingPong mirrors it.
// An empty curve evaluates to 0; a curve of one key to that key's value everywhere.
#include <initializer_list>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

struct Keyframe {
    float time = 0;
    float value = 0;
    // Slopes arriving at and leaving the key. A non-finite tangent makes the segment it
    // touches a step (holding the earlier key's value), as for switches baked into a curve.
    float inTangent = 0;
    float outTangent = 0;
};

enum class WrapMode { Clamp, Loop, PingPong };

class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys in any order; they are sorted by time (for equal times the later one wins).
    explicit AnimationCurve(std::vector<Keyframe> keys);
    AnimationCurve(std::initializer_list<Keyframe> keys)
        : AnimationCurve(std::vector<Keyframe>(keys)) {}

    float Evaluate(float time) const;

    // Inserts in time order and returns the new key's index, or -1 when a key already sits at
    // that time (the curve is left unchanged).
    int AddKey(const Keyframe& key);
    int AddKey(float time, float value) { return AddKey(Keyframe{time, value, 0, 0}); }
    // Out-of-range indices are ignored.
    void RemoveKey(int index);
    const std::vector<Keyframe>& keys() const { return keys_; }
    int length() const { return static_cast<int>(keys_.size()); }
    bool empty() const { return keys_.empty(); }

    WrapMode preWrapMode() const { return preWrap_; }
    WrapMode postWrapMode() const { return postWrap_; }
    void SetPreWrapMode(WrapMode mode) { preWrap_ = mode; }
    void SetPostWrapMode(WrapMode mode) { postWrap_ = mode; }

    // Straight line from (t0, v0) to (t1, v1); one key at t0 holding v1 when t0 == t1.
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // Flat tangents at both ends: slow start and slow finish.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    static AnimationCurve Constant(float t0, float t1, float value);

    // Nothing, with *error naming the field ("keys[2].time: expected a number"), for content
    // that does not describe a curve.
    static std::optional<AnimationCurve> FromJson(const nlohmann::json& json, std::string* error);
    nlohmann::json ToJson() const;

    static const char* WrapModeName(WrapMode mode);
    static std::optional<WrapMode> ParseWrapMode(std::string_view name);

private:
    float EvaluateInside(float time) const;

    std::vector<Keyframe> keys_;
    WrapMode preWrap_ = WrapMode::Clamp;
    WrapMode postWrap_ = WrapMode::Clamp;
};

}  // namespace Engine
