/*
 * Shows hits on enemies as fading emission flashes, a head burst and a camera shake. The static
 * calls find or add the enemy's component and pass its nearest mesh renderer to Flash, which saves
 * the renderer's property block and lights it at full strength. Update then fades each entry of
 * flashes_ and puts the saved block back when its time is up; OnDestroy does so for flashes cut
 * short. A renderer has one entry at a time, so a repeated hit does not save the brightened block
 * as the original.
 */
#include "gameplay/HitFeedback.h"

#include <limits>

#include "engine/GameObject.h"
#include "engine/Prefab.h"
#include "engine/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "framework/SaveManager.h"
#include "gameplay/CameraShake.h"
#include "gameplay/Enemy.h"
#include "gameplay/prefabs/ProjectilePrefabs.h"

using namespace Engine;

namespace {
HitFeedback* FeedbackOf(Enemy* enemy) {
    if (!enemy) return nullptr;
    if (auto* f = enemy->GetComponent<HitFeedback>()) return f;
    return enemy->gameObject()->AddComponent<HitFeedback>();
}
}  // namespace

bool HitFeedback::ReduceMotion() {
    return Brisk::SaveManager::saveContainer().settings.isReduceMotionOn;
}

void HitFeedback::FlashLimb(Enemy* enemy, const Vector3& point) {
    // Tested before FeedbackOf, so with reduced motion no component is added to the enemy for
    // nothing.
    if (ReduceMotion()) return;
    if (HitFeedback* f = FeedbackOf(enemy)) f->Flash(f->NearestPart(point));
}

void HitFeedback::HeadPop(Enemy* enemy, const Vector3& point) {
    const Prefab pop = Prefab::Find(std::string(ProjectilePrefabs::kHeadPop));
    // In the level, so it goes with it; the burst itself lives a second and a half.
    Transform* parent = enemy ? enemy->transform()->parent() : nullptr;
    if (pop) Instantiate(pop, point, Quaternion::identity(), parent);
    FlashLimb(enemy, point);
}

void HitFeedback::KillShake() {
    if (ReduceMotion()) return;
    CameraShake::Kick(Camera::main(), kKillShakeSeconds, kKillShakeAmplitude);
}

Renderer* HitFeedback::NearestPart(const Vector3& point) const {
    Renderer* best = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (MeshRenderer* r : GetComponentsInChildren<MeshRenderer>()) {
        // Squared distances order the same way as real ones, so no root is needed. On a tie the
        // first renderer found is kept.
        const float d = (r->bounds().center - point).sqrMagnitude();
        if (d < bestDistance) {
            bestDistance = d;
            best = r;
        }
    }
    return best;
}

void HitFeedback::Flash(Renderer* renderer) {
    if (!renderer) return;
    for (Running& f : flashes_)
        if (f.renderer.get() == renderer) {  // already flashing: back to the peak
            f.elapsed = 0.0f;
            Apply(f, 1.0f);
            return;
        }
    Running flash;
    flash.renderer = renderer;
    renderer->GetPropertyBlock(flash.before);
    flashes_.push_back(std::move(flash));
    Apply(flashes_.back(), 1.0f);
}

void HitFeedback::Apply(Running& flash, float strength) {
    Renderer* r = flash.renderer.get();
    if (!r) return;
    MaterialPropertyBlock& block = scratch_;
    // Each step starts from the saved block; adding to the current one would pile up emission
    // frame after frame.
    block = flash.before;
    const Color base = flash.before.GetColor("_EmissionColor", Color(0, 0, 0, 1));
    block.SetColor("_EmissionColor",
                   Color(base.r + kFlashColor.r * strength, base.g + kFlashColor.g * strength,
                         base.b + kFlashColor.b * strength, 1.0f));
    r->SetPropertyBlock(block);
}

void HitFeedback::Update() {
    if (flashes_.empty()) return;
    const float dt = Time::unscaledDeltaTime();
    for (std::size_t i = 0; i < flashes_.size();) {
        Running& f = flashes_[i];
        f.elapsed += dt;
        if (!f.renderer || f.elapsed >= kFlashSeconds) {
            if (Renderer* r = f.renderer.get()) r->SetPropertyBlock(f.before);
            // The last entry fills the gap and i stays put, so the moved entry is still advanced
            // this frame.
            flashes_[i] = std::move(flashes_.back());
            flashes_.pop_back();
            continue;
        }
        // Squaring makes the fade quick at first: at 0.08 s of 0.16 s k is 0.5 and the strength
        // 0.25, adding 0.2375 of red.
        const float k = 1.0f - f.elapsed / kFlashSeconds;
        Apply(f, k * k);
        ++i;
    }
}

void HitFeedback::OnDestroy() {
    for (Running& f : flashes_)
        if (Renderer* r = f.renderer.get()) r->SetPropertyBlock(f.before);
    flashes_.clear();
}
