#pragma once
// Particles drawn by the canvas like any other graphic: flat sprites that rise, drift and fade
// over the interface (floating hearts, a pop of confetti, laughing faces). The 3D
// ParticleSystem draws in the scene behind the interface; these live in canvas units and are
// drawn in the widget's place in the hierarchy.
//
//   auto* fx = RectTransform::Create("Hearts", parent)->gameObject()->AddComponent<UIParticles>();
//   fx->sprite = heartSprite;
//   fx->startSpeed = {260, 380};     // canvas units per second, along emissionAngle
//   fx->swayAmplitude = 40;          // side-to-side drift, canvas units
//   fx->colorOverLifetime = Gradient::Between(Color::white(), Color::white().WithAlpha(0));
//   fx->Play();                      // burstCount at once, then rateOverTime for `duration`
//
// Particles start at random points of the widget's rect and are kept relative to its pivot,
// so moving the widget moves the particles already out. Each particle's colour is `color`
// (the Graphic's) x its start colour x colorOverLifetime; its size startSize x
// sizeOverLifetime, both evaluated at age / lifetime.
//
// The simulation runs in Update on scaled time (unscaled with useUnscaledTime); Simulate(dt)
// advances by hand. Draws come from the widget's own Rng, seeded from Random at each Play
// from a stop (or from randomSeed), so runs with the same seed repeat. The pool is reserved
// for maxParticles when the widget wakes, so steady frames allocate nothing. Particles never
// take pointers.
#include <cstdint>
#include <vector>

#include "engine/AnimationCurve.h"
#include "engine/Random.h"
#include "engine/render/Gradient.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace Engine::UI {

struct UIParticle {
    Vector2 position;  // canvas units from the widget's pivot point
    Vector2 velocity;  // canvas units per second
    float lifetime = 1;
    float age = 0;  // seconds lived
    float startSize = 1;
    Color startColor;
    float swayPhase = 0;  // radians
    float life01() const { return lifetime > 0 ? age / lifetime : 1.0f; }
};

class UIParticles : public Graphic {
public:
    UIParticles() { raycastTarget = false; }

    Sprite sprite;  // empty: a soft round spot

    // ---- emission
    float duration = 1.0f;  // seconds of one emission cycle
    bool looping = false;   // start a new cycle (burst included) when one ends
    bool playOnAwake = false;
    int burstCount = 0;          // particles emitted at the start of each cycle
    float rateOverTime = 10.0f;  // particles per second during a cycle
    int maxParticles = 64;       // alive at once; further emissions are dropped

    // ---- each particle's start, drawn uniformly
    MinMax startLifetime{1.5f};  // seconds
    MinMax startSpeed{200.0f};   // canvas units per second
    MinMax startSize{60.0f};     // canvas units (the sprite's height)
    Color startColorMin = Color::white();
    Color startColorMax = Color::white();
    float emissionAngle = 90.0f;  // degrees, counter-clockwise from +x: 90 is straight up
    float spreadAngle = 15.0f;    // degrees either side of emissionAngle

    // ---- motion
    Vector2 gravity;               // canvas units per second squared (negative y: falls)
    float swayAmplitude = 0;       // canvas units either side of the straight path
    float swayFrequency = 1.0f;    // swings per second
    bool useUnscaledTime = false;  // keep moving during slow motion and pauses

    // ---- over lifetime (evaluated at age / lifetime)
    Gradient colorOverLifetime;       // empty: white
    AnimationCurve sizeOverLifetime;  // empty: 1

    bool useAutoRandomSeed = true;
    std::uint32_t randomSeed = 0;

    // ---- control
    // Starts a cycle: emits burstCount at once, then rateOverTime until `duration` has passed.
    // Playing again restarts the cycle; particles already out live on.
    void Play();
    // Stops emitting; particles already out live on unless `clear`.
    void Stop(bool clear = false);
    void Clear() { particles_.clear(); }
    // Emits `count` particles now, playing or not, as many as maxParticles allows.
    void Emit(int count);
    // Advances by dt seconds (negative or non-finite: nothing).
    void Simulate(float dt);

    bool isEmitting() const { return emitting_; }
    // Emitting, or particles still alive.
    bool IsAlive() const { return emitting_ || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<UIParticle>& particles() const { return particles_; }
    // Seconds into the current cycle.
    float time() const { return cycleTime_; }

    // Where a particle is drawn (its path plus sway), from the pivot point, canvas units.
    Vector2 CurrentOffset(const UIParticle& p) const;
    Color CurrentColor(const UIParticle& p) const;
    float CurrentSize(const UIParticle& p) const;

    void Awake() override;
    void Update() override;
    void Draw(const DrawArgs& args) override;
    bool Raycast(const Vector2&, const Rect&) const override { return false; }
    bool StaysInsideRect() const override { return false; }

private:
    void EmitOne();
    void Reserve();
    void Reseed();

    std::vector<UIParticle> particles_;
    Rng rng_;
    float cycleTime_ = 0;
    float emitAccumulator_ = 0;
    bool emitting_ = false;
    bool seeded_ = false;
};

}  // namespace Engine::UI
