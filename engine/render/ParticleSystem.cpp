/*
 * Keeps live particles in one vector that emission appends to, simulation ages and prunes, and the
 * billboard and bounds code reads. Each Update passes scaled time to Simulate, which moves the
 * existing particles, removes expired ones and only then emits, so a newborn keeps its starting
 * place until the next step. Positions are stored in the simulation space and converted to world
 * space on reading. Switching that space while particles live therefore reinterprets their stored
 * positions.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"

namespace Engine {
namespace {
constexpr float kGravity = -9.81f;

// Built on first use and shared by the systems that keep it, so a change to it shows on all of
// them.
const std::shared_ptr<Material>& DefaultParticleMaterial() {
    static const std::shared_ptr<Material> m = [] {
        auto mat = Material::CreateTransparent("Default-Particle", Color::white());
        mat->lit = false;
        mat->cullMode = CullMode::Off;
        mat->SetMainTexture(Texture2D::softDotTexture());
        return mat;
    }();
    return m;
}
}  // namespace

ParticleSystem::ParticleSystem() {
    SetSharedMaterial(DefaultParticleMaterial());
    castShadows = false;
    receiveShadows = false;
}

void ParticleSystem::Awake() {
    if (playOnAwake) Play();
}

// Runs on without playing_ while particles remain, so those sent out by a bare Emit still move and
// expire.
void ParticleSystem::Update() {
    if (!paused_ && (playing_ || !particles_.empty())) Simulate(Time::deltaTime());
}

void ParticleSystem::Reseed() {
    rng_.InitState(useAutoRandomSeed ? Random::Generator().NextUInt() : randomSeed);
    seeded_ = true;
}

// Only a start from the stopped state resets the cycle and the generator. While paused, or while
// old particles finish after Stop, it resumes emission at the current cycle time.
void ParticleSystem::Play() {
    if (!playing_) {
        cycleTime_ = 0;
        emitAccumulator_ = 0;
        Reseed();
    }
    playing_ = true;
    stopEmitting_ = false;
    paused_ = false;
}

// Unpausing lets the remaining particles age out. playing_ stays true until Simulate removes the
// last of them, and drops at once if there are none.
void ParticleSystem::Stop(ParticleStopBehavior behavior) {
    stopEmitting_ = true;
    paused_ = false;
    if (behavior == ParticleStopBehavior::StopEmittingAndClear) particles_.clear();
    if (particles_.empty()) playing_ = false;
}

void ParticleSystem::Emit(int count) {
    // Emit may come before the first Play, so the generator is seeded here if it has not been yet.
    if (!seeded_) Reseed();
    for (int i = 0; i < count && particleCount() < maxParticles; ++i) EmitOne();
}

// The order of the random draws is part of the result: moving one changes what a given randomSeed
// produces.
void ParticleSystem::EmitOne() {
    Vector3 pos, dir;
    switch (shape) {
        case ParticleShape::Sphere:
            dir = rng_.onUnitSphere();
            pos = rng_.insideUnitSphere() * shapeRadius;
            break;
        case ParticleShape::Hemisphere: {
            dir = rng_.onUnitSphere();
            dir.y = Mathf::Abs(dir.y);
            pos = rng_.insideUnitSphere() * shapeRadius;
            pos.y = Mathf::Abs(pos.y);
            break;
        }
        case ParticleShape::Cone: {
            // Particles further out on the disc lean further out, up to the cone's angle.
            Vector2 c = rng_.insideUnitCircle();
            // At 25 degrees the tangent is about 0.466, so a particle on the disc's edge leans 25
            // degrees and one halfway out about 13. The clamp keeps the tangent finite, as it has
            // no value at 90.
            float spread = std::tan(Mathf::Clamp(shapeAngle, 0.0f, 89.0f) * Mathf::Deg2Rad);
            dir = Vector3(c.x * spread, c.y * spread, 1.0f).normalized();
            pos = Vector3(c.x * shapeRadius, c.y * shapeRadius, 0);
            break;
        }
    }
    Particle p;
    float speed = rng_.Range(startSpeed.min, startSpeed.max);
    p.startLifetime = rng_.Range(startLifetime.min, startLifetime.max);
    p.startSize = rng_.Range(startSize.min, startSize.max);
    p.startColor = Color::LerpUnclamped(startColorMin, startColorMax, rng_.value());
    // In world space the emitter's transform is applied once, at birth, so moving the emitter
    // later does not drag particles along.
    if (simulationSpace == ParticleSimulationSpace::World) {
        const Transform* t = transform();
        p.position = t->TransformPoint(pos);
        p.velocity = t->TransformDirection(dir) * speed;
    } else {
        p.position = pos;
        p.velocity = dir * speed;
    }
    if (p.startLifetime > 0) particles_.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
    // Written as a negation so that NaN is rejected along with zero and negative steps.
    if (!(dt > 0) || !std::isfinite(dt)) return;
    Vector3 gravity(0, kGravity * gravityModifier, 0);
    // Gravity is a world direction. Turning it into the emitter's axes makes particles fall
    // towards world down even from a tilted emitter.
    if (simulationSpace == ParticleSimulationSpace::Local && gravityModifier != 0)
        gravity = transform()->InverseTransformDirection(gravity);
    for (Particle& p : particles_) {
        p.age += dt;
        // Velocity is updated before position: from rest with modifier 1 and dt 0.1, it becomes
        // -0.981 and the particle drops 0.0981 in the same step.
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    // Expired particles go before emission so that their places under maxParticles are free for
    // this step.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.startLifetime; });

    if (isEmitting()) {
        // The fraction carries over: 10 per second at dt 0.016 adds 0.16 a step, so the seventh
        // step reaches 1.12, emits one and keeps 0.12. The whole part is deducted even when
        // maxParticles cuts the emission short, so no backlog builds up.
        emitAccumulator_ += Mathf::Max(rateOverTime, 0.0f) * dt;
        int n = static_cast<int>(emitAccumulator_);
        emitAccumulator_ -= static_cast<float>(n);
        Emit(n);
        // Bursts whose time falls in [t0, t1) of this step, across cycle wraps when looping.
        float t0 = cycleTime_, t1 = cycleTime_ + dt;
        // The minimum length guarantees that subtracting a cycle makes progress; a looping system
        // with duration 0 would otherwise never leave the loop.
        float cycle = Mathf::Max(duration, 1e-3f);
        // With a 5 second cycle at 4.9 and dt 0.3, the first pass covers 4.9 to 5, the second 0 to
        // 0.2, and cycleTime_ ends at 0.2. A burst timed at or past the cycle's end does not fire.
        while (true) {
            for (const ParticleBurst& b : bursts)
                if (b.time >= t0 && b.time < Mathf::Min(t1, cycle)) Emit(b.count);
            if (t1 < cycle) {
                cycleTime_ = t1;
                break;
            }
            if (!looping) {
                cycleTime_ = cycle;
                stopEmitting_ = true;
                break;
            }
            t1 -= cycle;
            t0 = 0;
        }
    }
    // Checked after emission, so particles born in the final step keep the system playing until
    // they expire.
    if (playing_ && stopEmitting_ && particles_.empty()) playing_ = false;
}

Vector3 ParticleSystem::WorldPosition(const Particle& p) const {
    return simulationSpace == ParticleSimulationSpace::World
               ? p.position
               : transform()->TransformPoint(p.position);
}

Color ParticleSystem::CurrentColor(const Particle& p) const {
    return p.startColor * colorOverLifetime.Evaluate(p.life01());
}

float ParticleSystem::CurrentSize(const Particle& p) const {
    float k = sizeOverLifetime.empty() ? 1.0f : sizeOverLifetime.Evaluate(p.life01());
    return p.startSize * k;
}

void ParticleSystem::BuildBillboards(const Vector3& right, const Vector3& up,
                                     const Vector3* sortFrom, std::vector<ColorVertex>& out) const {
    const bool local = simulationSpace == ParticleSimulationSpace::Local;
    const Matrix4x4 toWorld = local ? transform()->localToWorldMatrix() : Matrix4x4::identity();
    auto worldOf = [&](const Particle& p) {
        return local ? toWorld.MultiplyPoint3x4(p.position) : p.position;
    };
    // order_ is scratch kept between calls to reuse its memory, so two threads must not build
    // billboards of one system at once.
    order_.clear();
    for (int i = 0; i < particleCount(); ++i)
        order_.push_back(
            {sortFrom ? (worldOf(particles_[i]) - *sortFrom).sqrMagnitude() : 0.0f, i});
    if (sortFrom)
        std::sort(order_.begin(), order_.end(), [](const auto& a, const auto& b) {
            // Squared distances sort like real ones. Ties fall back to the index because std::sort
            // is not stable, and equal distances could otherwise swap between frames.
            return a.first != b.first ? a.first > b.first : a.second < b.second;
        });
    for (const auto& [dist, i] : order_) {
        const Particle& p = particles_[i];
        Vector3 c = worldOf(p);
        float h = CurrentSize(p) * 0.5f;
        Color col = CurrentColor(p);
        Vector3 r = right * h, u = up * h;
        out.push_back({c - r - u, {0, 0}, col});
        out.push_back({c + r - u, {1, 0}, col});
        out.push_back({c + r + u, {1, 1}, col});
        out.push_back({c - r + u, {0, 1}, col});
    }
}

Bounds ParticleSystem::bounds() const {
    Bounds b;
    if (particles_.empty()) {
        b.center = transform()->position();
        return b;
    }
    const bool local = simulationSpace == ParticleSimulationSpace::Local;
    const Matrix4x4 toWorld = local ? transform()->localToWorldMatrix() : Matrix4x4::identity();
    float half = 0;
    Vector3 first =
        local ? toWorld.MultiplyPoint3x4(particles_[0].position) : particles_[0].position;
    Vector3 mn = first, mx = first;
    for (const Particle& p : particles_) {
        Vector3 w = local ? toWorld.MultiplyPoint3x4(p.position) : p.position;
        mn = Vector3::Min(mn, w);
        mx = Vector3::Max(mx, w);
        half = Mathf::Max(half, CurrentSize(p) * 0.5f);
    }
    Vector3 pad(half, half, half);
    b.SetMinMax(mn - pad, mx + pad);
    return b;
}

}  // namespace Engine
