#pragma once
// Makes its object follow one or more source transforms as if it were their child, without
// changing the hierarchy. Offsets to each source are captured when the constraint is activated
// (or when a source is added while active); the result is the weight-blended pose of all
// sources, blended with the pose at rest by `weight`. Applied after LateUpdate and after each
// physics step, so the object follows animated and simulated sources alike.
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Quaternion.h"
#include "engine/Transform.h"
#include "engine/Vector3.h"

namespace Engine {

class PhysicsWorld;

struct ConstraintSource {
    Ref<Transform> sourceTransform;
    float weight = 1.0f;
};

class ParentConstraint : public Behaviour {
public:
    bool constraintActive() const { return active_; }
    // Turning it on captures the offsets to every source and the pose at rest.
    void SetConstraintActive(bool active);
    // Blend between the pose at rest (0) and the constrained pose (1).
    float weight() const { return weight_; }
    void SetWeight(float w) { weight_ = Mathf::Clamp01(w); }

    int sourceCount() const { return static_cast<int>(sources_.size()); }
    int AddSource(const ConstraintSource& source);
    void RemoveSource(int index);
    ConstraintSource GetSource(int index) const;
    void SetSource(int index, const ConstraintSource& source);

    Vector3 GetTranslationOffset(int index) const;
    void SetTranslationOffset(int index, const Vector3& offset);
    Quaternion GetRotationOffset(int index) const;
    void SetRotationOffset(int index, const Quaternion& offset);
    const Vector3& translationAtRest() const { return restPos_; }
    const Quaternion& rotationAtRest() const { return restRot_; }

    // Puts the object where its sources say (does nothing while inactive or without sources).
    void Apply();

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    struct Entry {
        ConstraintSource source;
        Vector3 offsetPos;     // in the source's rotated frame, world units
        Quaternion offsetRot;  // relative to the source's rotation
    };
    void CaptureOffsets(Entry& e) const;

    std::vector<Entry> sources_;
    bool active_ = false;
    float weight_ = 1.0f;
    Vector3 restPos_;
    Quaternion restRot_;
    PhysicsWorld* physics_ = nullptr;
};

}  // namespace Engine
