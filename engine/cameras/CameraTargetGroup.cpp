#include "engine/cameras/CameraTargetGroup.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Time.h"

namespace Engine {

void CameraTargetGroup::AddMember(Transform* t, float weight, float radius) {
    if (!t) return;
    weight = Mathf::Max(0.0f, weight);
    radius = Mathf::Max(0.0f, radius);
    if (int i = FindMember(t); i >= 0) {
        Target& m = targets_[static_cast<std::size_t>(i)];
        m.weight = weight;
        m.radius = radius;
        m.leaving = false;
        m.lastPosition = t->position();
        return;
    }
    Target m;
    m.target = t;
    m.weight = weight;
    m.radius = radius;
    m.lastPosition = t->position();
    targets_.push_back(m);
}

void CameraTargetGroup::RemoveMember(Transform* t) {
    const int i = FindMember(t);
    if (i < 0) return;
    Target& m = targets_[static_cast<std::size_t>(i)];
    if (m.leaving) return;
    if (removalBlendTime <= 0.0f) {
        // Dropped at once, so keep the framing it gave as the last bounds if it was the last.
        Bounds b;
        Vector3 avg;
        Evaluate(b, avg);
        targets_.erase(targets_.begin() + i);
        return;
    }
    m.leaving = true;
    m.leaveFromWeight = m.weight;
    // Framed where it stood: a body flying off must not drag the view along.
    if (Transform* tr = m.target.get()) m.lastPosition = tr->position();
}

int CameraTargetGroup::FindMember(const Transform* t) const {
    if (!t) return -1;
    for (std::size_t i = 0; i < targets_.size(); ++i)
        if (targets_[i].target.get() == t) return static_cast<int>(i);
    return -1;
}

bool CameraTargetGroup::IsEmpty() const {
    return std::none_of(targets_.begin(), targets_.end(),
                        [](const Target& m) { return m.weight > 0.0f; });
}

float CameraTargetGroup::MaxWeight() const {
    float w = 0.0f;
    for (const Target& m : targets_) w = Mathf::Max(w, m.weight);
    return w;
}

Vector3 CameraTargetGroup::MemberPosition(const Target& m) const {
    if (m.leaving) return m.lastPosition;
    if (Transform* t = m.target.get()) return t->position();
    return m.lastPosition;
}

bool CameraTargetGroup::Evaluate(Bounds& bounds, Vector3& average) const {
    const float maxWeight = MaxWeight();
    if (maxWeight <= 0.0f) {
        if (hasLast_) {
            bounds = lastBounds_;
            average = lastAverage_;
        } else {
            bounds = Bounds(transform()->position(), Vector3::zero());
            average = bounds.center;
        }
        return false;
    }
    Vector3 sum;
    float total = 0.0f;
    for (const Target& m : targets_) {
        if (m.weight <= 0.0f) continue;
        sum += MemberPosition(m) * m.weight;
        total += m.weight;
    }
    average = sum / total;
    bool first = true;
    for (const Target& m : targets_) {
        if (m.weight <= 0.0f) continue;
        // Relative to the heaviest member: a light member's sphere shrinks and slides toward
        // the average, so at weight 0 it adds nothing and a fading member never pops.
        const float w = Mathf::Clamp01(m.weight / maxWeight);
        const Vector3 p = Vector3::LerpUnclamped(average, MemberPosition(m), w);
        const float r = m.radius * w;
        Bounds b(p, Vector3(r, r, r) * 2.0f);
        if (first)
            bounds = b;
        else
            bounds.Encapsulate(b);
        first = false;
    }
    lastBounds_ = bounds;
    lastAverage_ = average;
    hasLast_ = true;
    return true;
}

Bounds CameraTargetGroup::BoundingBox() const {
    Bounds b;
    Vector3 avg;
    Evaluate(b, avg);
    return b;
}

Vector3 CameraTargetGroup::Position() const {
    Bounds b;
    Vector3 avg;
    Evaluate(b, avg);
    return positionMode == PositionMode::GroupCenter ? b.center : avg;
}

void CameraTargetGroup::Tick(float deltaTime) {
    for (Target& m : targets_) {
        if (m.leaving) continue;
        if (Transform* t = m.target.get()) {
            m.lastPosition = t->position();
        } else {
            // Destroyed without being removed: blend it out from where it was last seen.
            m.leaving = true;
            m.leaveFromWeight = m.weight;
        }
    }
    // Keep the bounds of this moment, in case the last members go now.
    Bounds b;
    Vector3 avg;
    Evaluate(b, avg);
    for (Target& m : targets_) {
        if (!m.leaving) continue;
        if (removalBlendTime <= 0.0f)
            m.weight = 0.0f;
        else
            m.weight =
                Mathf::Max(0.0f, m.weight - m.leaveFromWeight * deltaTime / removalBlendTime);
    }
    targets_.erase(std::remove_if(targets_.begin(), targets_.end(),
                                  [](const Target& m) { return m.leaving && m.weight <= 0.0f; }),
                   targets_.end());
}

void CameraTargetGroup::Update() {
    Tick(ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime());
}

}  // namespace Engine
