/*
 * Holds an object at a stored pose relative to one or more sources. CaptureOffsets expresses the
 * object's pose in a source's frame, and Apply turns those offsets back into world poses, averages
 * them by weight and blends the result with the rest pose. While enabled, the constraint is
 * registered with the physics world, which calls Apply after its step; LateUpdate calls it as
 * well.
 */
#include "engine/physics/ParentConstraint.h"

#include "engine/GameObject.h"
#include "engine/physics/PhysicsWorld.h"

namespace Engine {

void ParentConstraint::OnEnable() {
    physics_ = &PhysicsWorld::Of(World::current());
    physics_->AddParentConstraint(this);
}

void ParentConstraint::OnDisable() {
    // Uses the world remembered at enabling, since the current one may have changed.
    if (physics_) physics_->RemoveParentConstraint(this);
}

void ParentConstraint::LateUpdate() { Apply(); }

// The inverse of the placement in Apply: with an unrotated source at x = 10 and the object at x =
// 12, the offset is 2 along x. A missing source leaves the offsets as they were.
void ParentConstraint::CaptureOffsets(Entry& e) const {
    Transform* src = e.source.sourceTransform.get();
    if (!src) return;
    const Quaternion inv = Quaternion::Inverse(src->rotation());
    e.offsetPos = inv * (transform()->position() - src->position());
    e.offsetRot = (inv * transform()->rotation()).normalized();
}

void ParentConstraint::SetConstraintActive(bool active) {
    // Only a change from off to on captures; repeating true keeps the rest pose and offsets.
    if (active && !active_) {
        restPos_ = transform()->position();
        restRot_ = transform()->rotation();
        for (Entry& e : sources_) CaptureOffsets(e);
    }
    active_ = active;
}

int ParentConstraint::AddSource(const ConstraintSource& source) {
    Entry e{source, Vector3::zero(), Quaternion::identity()};
    if (active_) CaptureOffsets(e);
    sources_.push_back(e);
    return static_cast<int>(sources_.size()) - 1;
}

void ParentConstraint::RemoveSource(int index) {
    if (index < 0 || index >= sourceCount()) return;
    // Later sources move down one index.
    sources_.erase(sources_.begin() + index);
}

ConstraintSource ParentConstraint::GetSource(int index) const {
    if (index < 0 || index >= sourceCount()) return {};
    return sources_[static_cast<size_t>(index)].source;
}

void ParentConstraint::SetSource(int index, const ConstraintSource& source) {
    if (index < 0 || index >= sourceCount()) return;
    // The offsets of this slot stay as they are, even if the transform differs.
    sources_[static_cast<size_t>(index)].source = source;
}

Vector3 ParentConstraint::GetTranslationOffset(int index) const {
    if (index < 0 || index >= sourceCount()) return {};
    return sources_[static_cast<size_t>(index)].offsetPos;
}
void ParentConstraint::SetTranslationOffset(int index, const Vector3& offset) {
    if (index >= 0 && index < sourceCount())
        sources_[static_cast<size_t>(index)].offsetPos = offset;
}
Quaternion ParentConstraint::GetRotationOffset(int index) const {
    if (index < 0 || index >= sourceCount()) return {};
    return sources_[static_cast<size_t>(index)].offsetRot;
}
void ParentConstraint::SetRotationOffset(int index, const Quaternion& offset) {
    if (index >= 0 && index < sourceCount())
        sources_[static_cast<size_t>(index)].offsetRot = offset.normalized();
}

void ParentConstraint::Apply() {
    if (!active_ || !isActiveAndEnabled()) return;
    Vector3 pos;
    Quaternion rot;
    float total = 0.0f;
    for (const Entry& e : sources_) {
        Transform* src = e.source.sourceTransform.get();
        // Skipped sources add nothing to the total, so the remaining weights still average
        // correctly. With weights 1 and 3, the second source pulls the rotation by 3/4.
        if (!src || e.source.weight <= 0.0f) continue;
        const Quaternion sr = src->rotation();
        const Vector3 p = src->position() + sr * e.offsetPos;
        const Quaternion q = (sr * e.offsetRot).normalized();
        total += e.source.weight;
        pos += p * e.source.weight;
        // Running blend: each source pulls the rotation by its share of the weight so far.
        rot = total == e.source.weight ? q : Quaternion::Slerp(rot, q, e.source.weight / total);
    }
    // Without a usable source the object stays where it is and does not return to rest.
    if (total <= 0.0f) return;
    pos /= total;
    // Blending from the rest pose, not the current one, keeps repeated calls with unmoved sources
    // from drifting.
    transform()->SetPositionAndRotation(Vector3::Lerp(restPos_, pos, weight_),
                                        Quaternion::Slerp(restRot_, rot, weight_));
}

}  // namespace Engine
