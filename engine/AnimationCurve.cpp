/*
 * Turns a set of keyframes into a smooth value over time, using a cubic Hermite segment between
 * neighbouring keys. The whole code rests on one invariant: keys_ is sorted by time with no two
 * equal times, so lookups can use binary search and no segment has zero length. The constructor,
 * AddKey and FromJson each establish or keep it. Evaluate first folds a time outside the keys back
 * into their range by the wrap mode, then hands it to EvaluateInside for interpolation. The static
 * builders produce common shapes purely by their choice of tangents.
 */
#include "engine/AnimationCurve.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/Mathf.h"

namespace Engine {
namespace {

bool TimeLess(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    // The sort must be stable: keys with equal times stay in the order given, which is what lets
    // the pass below keep the last one supplied.
    std::stable_sort(keys_.begin(), keys_.end(), TimeLess);
    // Keep the last of each run of equal times.
    std::vector<Keyframe> unique;
    unique.reserve(keys_.size());
    for (const Keyframe& k : keys_) {
        if (!unique.empty() && unique.back().time == k.time)
            unique.back() = k;
        else
            unique.push_back(k);
    }
    keys_ = std::move(unique);
}

// Returns the index where the key landed, or -1 with the curve unchanged if its time is taken,
// whereas the constructor lets a later duplicate win. Inserting shifts the indices of all later
// keys up by one.
int AnimationCurve::AddKey(const Keyframe& key) {
    auto it = std::lower_bound(keys_.begin(), keys_.end(), key, TimeLess);
    if (it != keys_.end() && it->time == key.time) return -1;
    auto index = it - keys_.begin();
    keys_.insert(it, key);
    return static_cast<int>(index);
}

// An index outside the keys is ignored.
void AnimationCurve::RemoveKey(int index) {
    if (index < 0 || index >= length()) return;
    keys_.erase(keys_.begin() + index);
}

// No keys give 0 and a single key gives its value at any time, whatever the wrap modes. With keys
// from 0 to 2, time 2.5 reads the curve at 0.5 under Loop and at 1.5 under PingPong.
float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    if (keys_.size() == 1) return keys_[0].value;
    float first = keys_.front().time, last = keys_.back().time;
    // Positive here, since at least two keys with distinct times remain.
    float span = last - first;
    if (time < first || time > last) {
        WrapMode mode = time < first ? preWrap_ : postWrap_;
        switch (mode) {
            case WrapMode::Clamp:
                return time < first ? keys_.front().value : keys_.back().value;
            case WrapMode::Loop:
                time = first + Mathf::Repeat(time - first, span);
                break;
            case WrapMode::PingPong:
                time = first + Mathf::PingPong(time - first, span);
                break;
        }
    }
    return EvaluateInside(time);
}

float AnimationCurve::EvaluateInside(float time) const {
    // Segment whose start is the last key at or before `time`.
    auto it = std::upper_bound(keys_.begin(), keys_.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    if (it == keys_.begin()) return keys_.front().value;
    // Reached when time equals the last key's time; without this check the code below would
    // dereference end().
    if (it == keys_.end()) return keys_.back().value;
    const Keyframe& a = *(it - 1);
    const Keyframe& b = *it;
    // An infinite tangent on either side makes the segment a step: it holds a's value until b's
    // time, where b becomes the segment start.
    if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;

    float dt = b.time - a.time;
    float s = (time - a.time) / dt;
    float s2 = s * s, s3 = s2 * s;
    // Hermite weights for the two values (h00, h01) and two tangents (h10, h11). At s = 0.5 they
    // are 0.5, 0.5, 0.125 and -0.125, so flat tangents give the midpoint of the values.
    float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    float h10 = s3 - 2.0f * s2 + s;
    float h01 = -2.0f * s3 + 3.0f * s2;
    float h11 = s3 - s2;
    // Tangents are per unit of time, the basis per unit of s: scale by the segment length.
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

// Equal times collapse to one key holding v1, which also avoids dividing by zero. Otherwise both
// inner tangents equal the slope, which reduces the cubic to a straight line: from (0, 0) to (2,
// 4) the slope is 2 and time 1 gives 2.
AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    if (t0 == t1) return AnimationCurve({Keyframe{t0, v1, 0, 0}});
    float slope = (v1 - v0) / (t1 - t0);
    return AnimationCurve({Keyframe{t0, v0, 0, slope}, Keyframe{t1, v1, slope, 0}});
}

// Zero tangents flatten both ends, so the blend is 3s² - 2s³: a quarter of the way through, about
// 0.156 of the change is done.
AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    if (t0 == t1) return AnimationCurve({Keyframe{t0, v1, 0, 0}});
    return AnimationCurve({Keyframe{t0, v0, 0, 0}, Keyframe{t1, v1, 0, 0}});
}

// h00 and h01 sum to 1, so equal values with flat tangents stay level throughout.
AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
    if (t0 == t1) return AnimationCurve({Keyframe{t0, value, 0, 0}});
    return AnimationCurve({Keyframe{t0, value, 0, 0}, Keyframe{t1, value, 0, 0}});
}

const char* AnimationCurve::WrapModeName(WrapMode mode) {
    switch (mode) {
        case WrapMode::Clamp:
            return "Clamp";
        case WrapMode::Loop:
            return "Loop";
        case WrapMode::PingPong:
            return "PingPong";
    }
    return "Clamp";
}

std::optional<WrapMode> AnimationCurve::ParseWrapMode(std::string_view name) {
    // ClampForever and Once are accepted because curves exported from other tools carry them;
    // outside the keys both behave as Clamp.
    if (name == "Clamp" || name == "ClampForever" || name == "Once") return WrapMode::Clamp;
    if (name == "Loop") return WrapMode::Loop;
    if (name == "PingPong") return WrapMode::PingPong;
    return std::nullopt;
}

// Stops at the first problem, returning nullopt and naming the offending field in error, which may
// be null. On success error is left untouched.
std::optional<AnimationCurve> AnimationCurve::FromJson(const nlohmann::json& json,
                                                       std::string* error) {
    auto fail = [&](std::string message) -> std::optional<AnimationCurve> {
        if (error) *error = std::move(message);
        return std::nullopt;
    };
    if (!json.is_object()) return fail("expected an object with \"keys\"");
    auto keysIt = json.find("keys");
    if (keysIt == json.end()) return fail("keys: missing");
    if (!keysIt->is_array()) return fail("keys: expected an array");

    AnimationCurve curve;
    curve.keys_.reserve(keysIt->size());
    for (std::size_t i = 0; i < keysIt->size(); ++i) {
        const nlohmann::json& k = (*keysIt)[i];
        if (!k.is_object()) return fail(fmt::format("keys[{}]: expected an object", i));
        Keyframe key;
        struct Field {
            const char* name;
            float* out;
            bool required;
        };
        // Rebuilt for each key because the pointers refer to this pass's key. A missing tangent
        // keeps the Keyframe default.
        const Field fields[] = {{"time", &key.time, true},
                                {"value", &key.value, true},
                                {"inTangent", &key.inTangent, false},
                                {"outTangent", &key.outTangent, false}};
        for (const Field& f : fields) {
            auto it = k.find(f.name);
            if (it == k.end()) {
                if (f.required) return fail(fmt::format("keys[{}].{}: missing", i, f.name));
                continue;
            }
            if (!it->is_number())
                return fail(fmt::format("keys[{}].{}: expected a number", i, f.name));
            *f.out = it->get<float>();
        }
        // Going through AddKey lets the input list keys in any order while rejecting repeated
        // times.
        if (curve.AddKey(key) < 0)
            return fail(fmt::format("keys[{}].time: another key already sits at {}", i, key.time));
    }

    struct WrapField {
        const char* name;
        WrapMode* out;
    };
    for (const WrapField& f :
         {WrapField{"preWrapMode", &curve.preWrap_}, WrapField{"postWrapMode", &curve.postWrap_}}) {
        auto it = json.find(f.name);
        if (it == json.end()) continue;
        std::optional<WrapMode> mode;
        // A value that isn't a string leaves mode empty, so it fails with the same message as an
        // unknown name.
        if (it->is_string()) mode = ParseWrapMode(it->get<std::string>());
        if (!mode)
            return fail(fmt::format("{}: expected \"Clamp\", \"Loop\" or \"PingPong\"", f.name));
        *f.out = *mode;
    }
    return curve;
}

// Uses the field and mode names FromJson reads. A mode parsed from an alias is written as Clamp.
nlohmann::json AnimationCurve::ToJson() const {
    nlohmann::json keys = nlohmann::json::array();
    for (const Keyframe& k : keys_)
        keys.push_back({{"time", k.time},
                        {"value", k.value},
                        {"inTangent", k.inTangent},
                        {"outTangent", k.outTangent}});
    return {{"keys", std::move(keys)},
            {"preWrapMode", WrapModeName(preWrap_)},
            {"postWrapMode", WrapModeName(postWrap_)}};
}

}  // namespace Engine
