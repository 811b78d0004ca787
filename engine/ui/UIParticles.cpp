/*
 * Spawns, ages and draws a widget's particles. Update hands the frame's time to Simulate, which
 * ages and moves the live ones first and emits after, so a new particle is drawn at its starting
 * point before it moves. Bursts and timed emission both go through Emit, which enforces
 * maxParticles. Random draws come from rng_ in a fixed order, so reordering them changes what a
 * given seed produces. Draw alters no particle: sway, colour and size are worked out from age each
 * time.
 */
#include "engine/ui/UIParticles.h"

#include <cmath>

#include "engine/Mathf.h"
#include "engine/Time.h"
#include "engine/render/Canvas2D.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/RectTransform.h"

namespace Engine::UI {

namespace {

float Pick(Rng& rng, const MinMax& range) {
    // A range with equal ends takes no number from rng, so widening a constant into a range shifts
    // every later draw of the same seed.
    return range.min == range.max ? range.min : rng.Range(range.min, range.max);
}

}  // namespace

void UIParticles::Awake() {
    Graphic::Awake();
    Reserve();
    if (playOnAwake) Play();
}

void UIParticles::Reserve() {
    // The sign test comes first because a negative maxParticles would turn into a huge size in the
    // cast.
    if (maxParticles > 0 && particles_.capacity() < static_cast<std::size_t>(maxParticles))
        particles_.reserve(static_cast<std::size_t>(maxParticles));
}

void UIParticles::Reseed() {
    rng_.InitState(useAutoRandomSeed ? Random::Generator().NextUInt() : randomSeed);
    seeded_ = true;
}

void UIParticles::Play() {
    // With particles still out the sequence carries on instead, so only a play from an empty, idle
    // widget repeats a fixed seed.
    if (!emitting_ && particles_.empty()) seeded_ = false;  // a play from a stop
    if (!seeded_) Reseed();
    emitting_ = true;
    cycleTime_ = 0;
    emitAccumulator_ = 0;
    Emit(burstCount);
}

void UIParticles::Stop(bool clear) {
    emitting_ = false;
    if (clear) Clear();
}

void UIParticles::Emit(int count) {
    if (!seeded_) Reseed();
    Reserve();
    for (int i = 0; i < count && particleCount() < maxParticles; ++i) EmitOne();
}

void UIParticles::EmitOne() {
    UIParticle p;
    Vector2 size{0, 0}, pivot{0.5f, 0.5f};
    if (const RectTransform* rt = RectTransform::Find(gameObject())) {
        size = rt->size();
        pivot = rt->pivot;
    }
    // Example: width 200 and pivot 0.5 give x from -100 to 100. With no RectTransform the size is
    // zero and particles start on the pivot point.
    p.position = {(rng_.value() - pivot.x) * size.x, (rng_.value() - pivot.y) * size.y};
    float angle = (emissionAngle + rng_.Range(-spreadAngle, spreadAngle)) * Mathf::Deg2Rad;
    float speed = Pick(rng_, startSpeed);
    p.velocity = {Mathf::Cos(angle) * speed, Mathf::Sin(angle) * speed};
    p.lifetime = Pick(rng_, startLifetime);
    p.startSize = Pick(rng_, startSize);
    p.startColor = Color::Lerp(startColorMin, startColorMax, rng_.value());
    p.swayPhase = rng_.value() * 2 * Mathf::PI;
    particles_.push_back(p);
}

void UIParticles::Update() {
    Simulate(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

void UIParticles::Simulate(float dt) {
    // Written as a negation so that NaN, which fails every comparison, is turned away too.
    if (!(dt >= 0) || !std::isfinite(dt)) return;
    // Age and move what is out; the dead go by swapping with the last, so the pool never
    // shifts or reallocates.
    for (std::size_t i = 0; i < particles_.size();) {
        UIParticle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // i stays put because the particle swapped in has not been aged yet in this step.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        ++i;
    }
    if (!emitting_) return;
    cycleTime_ += dt;
    float emitTime = dt;
    // Only the part of the step inside the cycle emits: duration 1, time 0.95 and dt 0.1 leave
    // 0.05. A looping widget keeps the whole step, since the rest belongs to the next cycle.
    if (cycleTime_ >= duration && !looping) emitTime -= cycleTime_ - duration;
    emitAccumulator_ += rateOverTime * Mathf::Max(emitTime, 0.0f);
    // The fraction is carried over: 10 per second at 60 frames adds about 0.17 a frame, so one
    // particle leaves roughly every sixth frame.
    int due = static_cast<int>(emitAccumulator_);
    emitAccumulator_ -= static_cast<float>(due);
    Emit(due);
    if (cycleTime_ >= duration) {
        if (looping && duration > 0) {
            // The overshoot is kept so that cycles do not drift. A step across several cycles
            // still gives one burst: 3.2 with duration 1 becomes 0.2.
            cycleTime_ = std::fmod(cycleTime_, duration);
            Emit(burstCount);
        } else {
            emitting_ = false;
        }
    }
}

Vector2 UIParticles::CurrentOffset(const UIParticle& p) const {
    if (swayAmplitude == 0) return p.position;
    // The sway is across the direction of emission, so a stream going up swings sideways.
    float a = emissionAngle * Mathf::Deg2Rad;
    Vector2 across{-Mathf::Sin(a), Mathf::Cos(a)};
    float swing = Mathf::Sin(p.age * swayFrequency * 2 * Mathf::PI + p.swayPhase);
    return p.position + across * (swayAmplitude * swing);
}

Color UIParticles::CurrentColor(const UIParticle& p) const {
    Color c = p.startColor;
    if (!colorOverLifetime.keys().empty()) c = c * colorOverLifetime.Evaluate(p.life01());
    return c;
}

float UIParticles::CurrentSize(const UIParticle& p) const {
    float k = sizeOverLifetime.length() > 0 ? sizeOverLifetime.Evaluate(p.life01()) : 1.0f;
    // A curve that dips below zero gives size 0, which Draw skips.
    return Mathf::Max(p.startSize * k, 0.0f);
}

void UIParticles::Draw(const DrawArgs& args) {
    if (particles_.empty()) return;
    const Color tint = drawColor(args.alpha);
    if (tint.a <= 0) return;
    Vector2 pivot{0.5f, 0.5f};
    if (const RectTransform* rt = RectTransform::Find(gameObject())) pivot = rt->pivot;
    const Vector2 origin{args.rect.x + args.rect.width * pivot.x,
                         args.rect.y + args.rect.height * pivot.y};
    const std::shared_ptr<Texture2D>& texture =
        sprite ? sprite.texture : Texture2D::softDotTexture();
    const Rect uv = sprite ? sprite.uv : Rect(0, 0, 1, 1);
    const float aspect = sprite ? sprite.aspect() : 1.0f;
    for (const UIParticle& p : particles_) {
        Color c = tint * CurrentColor(p);
        if (c.a <= 0) continue;
        float h = CurrentSize(p) * args.scale.y;
        // Size is the height; width follows the sprite's shape, so size 60 with aspect 2 draws 120
        // by 60 at scale 1.
        float w = CurrentSize(p) * aspect * args.scale.x;
        if (h <= 0) continue;
        Vector2 at = origin + CurrentOffset(p) * args.scale;
        Canvas2D::DrawQuad({at.x - w / 2, at.y - h / 2, w, h}, texture, c, uv);
    }
}

}  // namespace Engine::UI
