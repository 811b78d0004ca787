#pragma once
// What a player sees of a hit besides the projectile: the struck limb of an enemy flashes
// white for a moment (a counted hit, a head hit, the killing hit), a head hit adds its own
// pop, and a kill gives the camera a short shake (CameraShake). Flashes and shakes are
// skipped while the player's "Reduce motion" setting is on; the bursts are not motion.
//
// One HitFeedback lives on each enemy that has been hit (added at its first hit). Flashes run
// on unscaled time, so a kill's slow motion does not stretch them, and each restores the
// renderer's property block as it found it.
#include <vector>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Vector3.h"
#include "engine/render/MaterialPropertyBlock.h"

namespace Engine {
class Renderer;
}  // namespace Engine
class Enemy;

class HitFeedback : public Engine::Behaviour {
public:
    // Seconds a flash lasts, fading from its peak; the emission added at the peak.
    static constexpr float kFlashSeconds = 0.16f;
    static inline const Engine::Color kFlashColor{0.95f, 0.9f, 0.85f, 1.0f};
    // A kill's shake: seconds and largest offset of the camera, world units.
    static constexpr float kKillShakeSeconds = 0.28f;
    static constexpr float kKillShakeAmplitude = 0.07f;

    // Whether the player asked for less motion (no shakes, no flashes).
    static bool ReduceMotion();

    // The enemy's limb nearest `point` flashes.
    static void FlashLimb(Enemy* enemy, const Engine::Vector3& point);
    // The head-hit pop at `point` (and the head's flash).
    static void HeadPop(Enemy* enemy, const Engine::Vector3& point);
    // The camera's shake of a kill.
    static void KillShake();

    // Flashes `renderer` (one of this enemy's).
    void Flash(Engine::Renderer* renderer);
    // Renderer of this enemy nearest `point` (parts only: no particles or trails), or null.
    Engine::Renderer* NearestPart(const Engine::Vector3& point) const;
    // Flashes under way.
    int activeFlashes() const { return static_cast<int>(flashes_.size()); }

    void Update() override;
    void OnDestroy() override;

private:
    struct Running {
        Engine::Ref<Engine::Renderer> renderer;
        Engine::MaterialPropertyBlock before;  // restored at the end
        float elapsed = 0.0f;
    };
    void Apply(Running& flash, float strength);
    std::vector<Running> flashes_;
    Engine::MaterialPropertyBlock scratch_;  // reused, so a flash's frames allocate nothing
};
