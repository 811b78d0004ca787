#pragma once
// CPU particles drawn as camera-facing quads (billboards). Each particle gets a start lifetime,
// speed, size and colour drawn from seeded ranges, flies from the emitter's shape, falls with
// gravity, and takes its colour and size from the over-lifetime ramps.
//
//   auto* ps = go->AddComponent<Engine::ParticleSystem>();
//   ps->looping = false;
//   ps->rateOverTime = 0;
//   ps->startSpeed = {2, 5};
//   ps->colorOverLifetime = Engine::Gradient::Between(Color::yellow(), Color::red().WithAlpha(0));
//   ps->Emit(40);  // a burst
//
// Simulation runs in Update on scaled time; Simulate(dt) advances by hand (tests, pre-warming).
// With useAutoRandomSeed the seed is drawn from Random at each Play from a stop, so runs with
// the same --seed repeat; otherwise randomSeed is used as given.
#include <cstdint>
#include <vector>

#include "engine/AnimationCurve.h"
#include "engine/Random.h"
#include "engine/render/ColorVertex.h"
#include "engine/render/Gradient.h"
#include "engine/render/Renderer.h"

namespace Engine {

// A range drawn uniformly (both ends included); min == max is a constant.
struct MinMax {
    float min = 0, max = 0;
    constexpr MinMax() = default;
    constexpr MinMax(float v) : min(v), max(v) {}
    constexpr MinMax(float a, float b) : min(a), max(b) {}
};

enum class ParticleShape {
    Sphere,      // any direction, from within `radius` of the centre
    Hemisphere,  // the upper (+Y local) half
    Cone,        // within `angle` degrees of local +Z, from a disc of `radius`
};

enum class ParticleSimulationSpace { Local, World };
enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };

struct Particle {
    Vector3 position;  // in the simulation space
    Vector3 velocity;  // units per second
    float startLifetime = 1;
    float age = 0;  // seconds lived
    float startSize = 1;
    Color startColor;
    float life01() const { return startLifetime > 0 ? age / startLifetime : 1.0f; }
};

struct ParticleBurst {
    float time = 0;  // seconds into the cycle
    int count = 10;
};

class ParticleSystem : public Renderer {
public:
    ParticleSystem();

    // ---- main
    float duration = 5.0f;  // one emission cycle, seconds
    bool looping = true;
    bool playOnAwake = true;
    MinMax startLifetime{5.0f};
    MinMax startSpeed{5.0f};
    MinMax startSize{1.0f};
    // Each particle's colour is a random blend between the two.
    Color startColorMin = Color::white();
    Color startColorMax = Color::white();
    // Times the world gravity (-9.81 m/s^2 along Y).
    float gravityModifier = 0;
    int maxParticles = 1000;
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::World;
    bool useAutoRandomSeed = true;
    std::uint32_t randomSeed = 0;

    // ---- emission and shape
    float rateOverTime = 10.0f;  // particles per second while emitting
    std::vector<ParticleBurst> bursts;
    ParticleShape shape = ParticleShape::Cone;
    float shapeAngle = 25.0f;  // degrees (cone)
    float shapeRadius = 1.0f;

    // ---- over lifetime (evaluated at age / lifetime)
    Gradient colorOverLifetime;       // multiplies the start colour; empty: white
    AnimationCurve sizeOverLifetime;  // multiplies the start size; empty: 1

    // ---- control
    void Play();
    // Stops emitting; the particles already out live on unless asked to clear.
    void Stop(ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    void Pause() { paused_ = true; }
    void Clear() { particles_.clear(); }
    // Emits `count` particles at once (playing or not), as many as maxParticles allows.
    void Emit(int count);
    // Advances the system by dt seconds (negative or non-finite: nothing).
    void Simulate(float dt);

    bool isPlaying() const { return playing_ && !paused_; }
    bool isEmitting() const { return playing_ && !paused_ && !stopEmitting_; }
    bool isPaused() const { return paused_; }
    bool isStopped() const { return !playing_; }
    // Playing, or particles still alive.
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    // Seconds into the current cycle.
    float time() const { return cycleTime_; }

    // World position of a particle.
    Vector3 WorldPosition(const Particle& p) const;
    Color CurrentColor(const Particle& p) const;
    float CurrentSize(const Particle& p) const;

    // Appends one quad (4 vertices, corners in order bottom-left, bottom-right, top-right,
    // top-left) per particle facing the camera, whose right and up axes are given; with
    // farthest-first order when `sortFrom` is non-null (a camera position).
    void BuildBillboards(const Vector3& right, const Vector3& up, const Vector3* sortFrom,
                         std::vector<ColorVertex>& out) const;

    Bounds bounds() const override;

    void Awake() override;
    void Update() override;

private:
    void EmitOne();
    void Reseed();
    std::vector<Particle> particles_;
    mutable std::vector<std::pair<float, int>> order_;
    Rng rng_;
    float cycleTime_ = 0;
    float emitAccumulator_ = 0;
    bool playing_ = false;
    bool paused_ = false;
    bool stopEmitting_ = false;
    bool seeded_ = false;
};

}  // namespace Engine
