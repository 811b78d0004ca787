/*
 * Holds the arithmetic of a tween: where it starts and ends, how far that is, and what to write to
 * the target at a given fraction. CaptureStart must run before Distance or Apply, because it fills
 * start, end and the per-kind data, such as the built path or shake offsets, that they read. Apply
 * turns a fraction and loop number into an eased value and writes it to the target. CaptureStart
 * and Apply return false when the target is gone, which tells the caller to drop the tween.
 */
#include "engine/tween/TweenData.h"

#include <cmath>

#include "engine/Transform.h"

namespace Engine {
namespace {

// Exact at both ends (k = 0 gives a, k = 1 gives b), unlike a + (b - a) * k.
inline float Mix(float a, float b, float k) { return a * (1.0f - k) + b * k; }
inline Vector3 Mix(const Vector3& a, const Vector3& b, float k) { return a * (1.0f - k) + b * k; }
TweenValue4 Add(const TweenValue4& a, const TweenValue4& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
}
// Returns the inputs themselves at the ends, so a finished rotation equals its goal bit for bit
// instead of carrying slerp rounding.
Quaternion SlerpExact(const Quaternion& a, const Quaternion& b, float k) {
    if (k == 0.0f) return a;
    if (k == 1.0f) return b;
    return Quaternion::SlerpUnclamped(a, b, k);
}

// Small fast generator with a 64-bit state: shakes need reproducible, not strong, randomness.
class Pcg32 {
public:
    // The multiplication is done in 64 bits, which spreads neighbouring seeds across the state.
    // One output is discarded so that the first number used is already mixed.
    explicit Pcg32(std::uint32_t seed)
        : state_(seed * 0x9E3779B97F4A7C15ull + 0x853C49E6748FEA9Bull) {
        Next();
    }
    // Advances the state linearly but derives the output from the old state: shifted and folded
    // bits, rotated right by the top five bits.
    std::uint32_t Next() {
        std::uint64_t old = state_;
        state_ = old * 6364136223846793005ull + 1442695040888963407ull;
        auto shifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
        auto rot = static_cast<std::uint32_t>(old >> 59u);
        // The mask matters when rot is 0: a shift by 32 would be undefined for a 32-bit value,
        // while the masked shift is 0.
        return (shifted >> rot) | (shifted << ((32u - rot) & 31u));
    }
    // Uniform in [0, 1).
    float Float01() { return static_cast<float>(Next() >> 8) * (1.0f / 16777216.0f); }
    float Range(float a, float b) { return a + (b - a) * Float01(); }

private:
    std::uint64_t state_;
};

// Uniform height and uniform angle give a uniform direction on the sphere. A height of 0.6 leaves
// a circle of radius 0.8. Each call draws two numbers, height first; changing that order would
// change the shake produced by every seed.
Vector3 RandomUnit(Pcg32& rng) {
    float z = rng.Range(-1.0f, 1.0f);
    float phi = rng.Range(0.0f, 2.0f * Mathf::PI);
    // Max guards against a tiny negative value from rounding, which would make the square root
    // NaN.
    float r = std::sqrt(Mathf::Max(0.0f, 1.0f - z * z));
    return {r * std::cos(phi), r * std::sin(phi), z};
}

// `dir` turned by up to `degrees` about a random axis perpendicular to it.
Vector3 Deviate(const Vector3& dir, float degrees, Pcg32& rng) {
    float angle = rng.Range(-degrees, degrees);
    for (int attempt = 0; attempt < 4; ++attempt) {
        Vector3 axis = Vector3::Cross(dir, RandomUnit(rng));
        // The cross product nearly vanishes when the random vector is almost parallel to dir,
        // leaving no usable axis, so another one is drawn. After four failures the direction is
        // returned unturned.
        if (axis.sqrMagnitude() > 1e-4f) return Quaternion::AngleAxis(angle, axis) * dir;
    }
    return dir;
}

// Unchecked cast: use it only for kinds whose target is a Transform. A null reference stays null,
// and callers test for that.
Transform* AsTransform(const Ref<Object>& target) { return static_cast<Transform*>(target.get()); }

}  // namespace

void TweenData::Reset() {
    // The generation survives because handles are matched against it; resetting it could make an
    // old handle valid for the next tween in this slot.
    std::uint32_t gen = generation;
    *this = TweenData{};
    generation = gen;
}

void TweenExtra::Reset() {
    // The containers are moved out and back so that their memory is reused by the next tween.
    // Points and children are emptied, but the path keeps its old contents until CaptureStart
    // rebuilds it.
    std::vector<Vector3> keptPoints = std::move(points);
    TweenPath keptPath = std::move(path);
    std::vector<SequenceEntry> keptChildren = std::move(children);
    *this = TweenExtra{};
    points = std::move(keptPoints);
    points.clear();
    path = std::move(keptPath);
    children = std::move(keptChildren);
    children.clear();
}

float TweenData::EvaluateCurve(const TweenExtra& x, float fraction) {
    return x.curve.Evaluate(fraction);
}

// Reads the target's present value and derives the end from the authored one. The authored value
// is never modified, so this may run more than once, as it does when Duration is asked before the
// start.
bool TweenData::CaptureStart(TweenExtra& x) {
    switch (kind) {
        case TweenKind::Value: {
            if (TargetLost()) return false;
            bool isQuaternion = valueType == TweenValueType::Quaternion;
            // Without a getter, start keeps whatever value it already had.
            std::visit(
                [&](auto& get) {
                    if constexpr (!std::is_same_v<std::decay_t<decltype(get)>, std::monostate>)
                        if (get) start = TweenValue4::From(get());
                },
                x.getter);
            if (alphaOnly) {
                // Copies the whole start so that only w changes: an alpha of 0.8 with a relative
                // -0.3 ends at 0.5, and the other components stay as captured.
                end = start;
                end.w = relative ? start.w + x.authored.w : x.authored.w;
            } else if (!relative) {
                end = x.authored;
            } else if (isQuaternion) {
                // Rotations combine by multiplication, as adding components would not give a
                // rotation. With the offset on the right it acts in the start's own axes.
                end = TweenValue4::From(start.AsQuaternion() * x.authored.AsQuaternion());
            } else {
                end = Add(start, x.authored);
            }
            return true;
        }
        case TweenKind::Move:
        case TweenKind::Scale: {
            Transform* tr = AsTransform(target);
            if (!tr) return false;
            Vector3 s = kind == TweenKind::Scale ? tr->localScale()
                                                 : (local ? tr->localPosition() : tr->position());
            start = TweenValue4::From(s);
            end = relative ? Add(start, x.authored) : x.authored;
            return true;
        }
        case TweenKind::Rotate: {
            Transform* tr = AsTransform(target);
            if (!tr) return false;
            Quaternion q = local ? tr->localRotation() : tr->rotation();
            start = TweenValue4::From(q);
            if (x.rotateMode == RotateMode::Shortest) {
                end = relative ? TweenValue4::From(q * x.authored.AsQuaternion()) : x.authored;
            } else if (x.rotateMode == RotateMode::Beyond360) {
                // This mode works in Euler degrees, since a quaternion cannot tell 720 from 0. The
                // aux field holds the starting angles and end holds angles too, not a quaternion.
                // The two axis-add modes need no end and use the authored angles directly.
                x.aux = TweenValue4::From(q.eulerAngles());
                end = relative ? Add(x.aux, x.authored) : x.authored;
            }
            return true;
        }
        case TweenKind::Path: {
            Transform* tr = AsTransform(target);
            if (!tr) return false;
            Vector3 s = local ? tr->localPosition() : tr->position();
            start = TweenValue4::From(s);
            // The captured position becomes the path's start. For a relative path it is also
            // passed as the offset of the waypoints.
            x.path.Build(x.pathType, s, x.points, relative ? s : Vector3::zero(), x.pathResolution);
            end = TweenValue4::From(x.path.points().back());
            return true;
        }
        case TweenKind::Shake: {
            Transform* tr = AsTransform(target);
            if (!tr) return false;
            start = end = TweenValue4::From(tr->localPosition());
            BuildShake(x);
            return true;
        }
        case TweenKind::Callback:
        case TweenKind::Sequence:
            return true;
    }
    return true;
}

// Measures in the unit a speed is given in: degrees for rotations, otherwise the units of the
// value. It relies on the fields CaptureStart has just filled.
float TweenData::Distance(const TweenExtra& x) const {
    auto dist4 = [](const TweenValue4& a, const TweenValue4& b) {
        float dx = b.x - a.x, dy = b.y - a.y, dz = b.z - a.z, dw = b.w - a.w;
        return std::sqrt(dx * dx + dy * dy + dz * dz + dw * dw);
    };
    switch (kind) {
        case TweenKind::Value:
            if (valueType == TweenValueType::Quaternion)
                return Quaternion::Angle(start.AsQuaternion(), end.AsQuaternion());
            return dist4(start, end);
        case TweenKind::Move:
        case TweenKind::Scale:
            return dist4(start, end);
        case TweenKind::Rotate:
            switch (x.rotateMode) {
                case RotateMode::Shortest:
                    return Quaternion::Angle(start.AsQuaternion(), end.AsQuaternion());
                case RotateMode::Beyond360:
                    // Compares angles rather than orientations, so a turn from 0 to 720 counts as
                    // 720 and takes 2 seconds at 360 per second.
                    return dist4(x.aux, end);
                default:
                    return x.authored.AsVector3().magnitude();
            }
        case TweenKind::Path:
            return x.path.length();
        default:
            return 0.0f;
    }
}

bool TweenData::Apply(TweenExtra& x, float fraction, std::int64_t loop) {
    // Direction is settled before easing, so a backward loop retraces the same eased curve.
    fraction = InLoopDirection(fraction, loop);
    float extra = loopType == LoopType::Incremental ? static_cast<float>(loop) : 0.0f;
    // Shakes keep the raw fraction because each of their segments is eased separately below.
    float k = kind == TweenKind::Shake ? fraction : Eased(x, fraction);

    switch (kind) {
        case TweenKind::Value: {
            if (TargetLost()) return false;
            setter(valueType == TweenValueType::Quaternion
                       ? TweenValue4::From(SlerpExact(start.AsQuaternion(), end.AsQuaternion(), k))
                       : TweenValue4::Mix(start, end, k, extra));
            return true;
        }
        case TweenKind::Move: {
            Transform* tr = AsTransform(target);
            if (!tr) return false;
            Vector3 p = TweenValue4::Mix(start, end, k, extra).AsVector3();
            if (local)
                tr->SetLocalPosition(p);
            else
                tr->SetPosition(p);
            return true;
        }
        case TweenKind::Scale: {
            Transform* tr = AsTransform(target);
            if (!tr) return false;
            tr->SetLocalScale(TweenValue4::Mix(start, end, k, extra).AsVector3());
            return true;
        }
        case TweenKind::Rotate: {
            Transform* tr = AsTransform(target);
            if (!tr) return false;
            Quaternion s = start.AsQuaternion();
            Quaternion q;
            switch (x.rotateMode) {
                case RotateMode::Shortest:
                    q = SlerpExact(s, end.AsQuaternion(), k);
                    break;
                case RotateMode::Beyond360:
                    // The very start uses the captured quaternion, avoiding the rounding of a
                    // round trip through Euler angles.
                    q = k == 0.0f && extra == 0.0f
                            ? s
                            : Quaternion::Euler(TweenValue4::Mix(x.aux, end, k, extra).AsVector3());
                    break;
                case RotateMode::LocalAxisAdd:
                    // Built from the start on every call, so no error accumulates. With 90
                    // authored degrees, incremental loop 2 at k = 0.5 gives 225 degrees. The
                    // multiplication order selects own axes here and outer axes in the next case.
                    q = s * Quaternion::Euler(x.authored.AsVector3() * (k + extra));
                    break;
                case RotateMode::WorldAxisAdd:
                    q = Quaternion::Euler(x.authored.AsVector3() * (k + extra)) * s;
                    break;
            }
            if (local)
                tr->SetLocalRotation(q);
            else
                tr->SetRotation(q);
            return true;
        }
        case TweenKind::Path: {
            Transform* tr = AsTransform(target);
            if (!tr) return false;
            const std::vector<Vector3>& pts = x.path.points();
            // Moves the path by its end-to-end offset for each finished incremental loop: a path
            // ending 4 units away is shifted by 8 in loop 2.
            Vector3 shift = (pts.back() - pts.front()) * extra;
            Vector3 p = x.path.Evaluate(k) + shift;
            if (local)
                tr->SetLocalPosition(p);
            else
                tr->SetPosition(p);
            if (orientToPath && x.path.length() > 0.0f) {
                // Direction over a short stretch of the path around the current point.
                constexpr float kLookAhead = 0.01f;
                // Keeps the whole sampling window inside 0..1, even when the ease overshoots; at k
                // = 1 the direction is taken from 0.99 to 1.
                float k0 = Mathf::Clamp(k, 0.0f, 1.0f - kLookAhead);
                Vector3 dir = x.path.Evaluate(k0 + kLookAhead) - x.path.Evaluate(k0);
                // The samples run along the path, but odd Yoyo loops travel against it.
                if (loopType == LoopType::Yoyo && (loop & 1)) dir = -dir;
                // Where the two samples coincide there is no direction to look in, so the rotation
                // is left unchanged.
                if (dir.sqrMagnitude() > 1e-12f) {
                    Quaternion look = Quaternion::LookRotation(dir);
                    if (local)
                        tr->SetLocalRotation(look);
                    else
                        tr->SetRotation(look);
                }
            }
            return true;
        }
        case TweenKind::Shake: {
            Transform* tr = AsTransform(target);
            if (!tr) return false;
            int n = static_cast<int>(x.points.size());
            Vector3 offset;
            if (n > 0 && fraction > 0.0f) {
                float scaled = fraction * static_cast<float>(n);
                // With 4 points a fraction of 0.6 scales to 2.4: segment 2, 0.4 of the way from
                // point 1 to point 2. At fraction 1 the index would be 4, one past the end, so Min
                // holds it at 3 with a local fraction of 1.
                int seg = Mathf::Min(static_cast<int>(scaled), n - 1);
                float u = Eased(x, scaled - static_cast<float>(seg));
                Vector3 from = seg == 0 ? Vector3::zero() : x.points[seg - 1];
                offset = Mix(from, x.points[seg], u);
            }
            // Adds to the captured position, not the current one, so offsets do not pile up from
            // frame to frame.
            tr->SetLocalPosition(start.AsVector3() + offset);
            return true;
        }
        case TweenKind::Callback:
        case TweenKind::Sequence:
            return true;
    }
    return true;
}

void TweenData::BuildShake(TweenExtra& x) {
    // Vibrato counts shakes per second: 10 over 0.5 seconds gives 5 points. The minimum of 2
    // leaves room for one shake and the return, and keeps n - 1 from being zero in the fade.
    int n = Mathf::Max(2, static_cast<int>(std::lround(x.vibrato * duration)));
    // Shakes use points for their generated offsets, whereas paths keep their waypoints there.
    x.points.resize(static_cast<std::size_t>(n));
    Pcg32 rng(x.seed);
    Vector3 strength = x.aux.AsVector3();
    // Axes the shake may use (all of them for a spherical shake).
    Vector3 mask = sphericalShake
                       ? Vector3::one()
                       : Vector3(strength.x != 0.0f ? 1.0f : 0.0f, strength.y != 0.0f ? 1.0f : 0.0f,
                                 strength.z != 0.0f ? 1.0f : 0.0f);
    Vector3 dir = RandomUnit(rng);
    for (int i = 0; i < n - 1; ++i) {
        // Each shake heads roughly back the way the last one came, turned by the randomness.
        if (i > 0) dir = Deviate(-dir, x.randomness, rng);
        // With 5 points the factors are 1, 0.75, 0.5 and 0.25; the last point is set to zero
        // separately.
        float fade = fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(n - 1) : 1.0f;
        // Unused axes are removed before normalising, so the remaining ones get the full strength
        // instead of losing length to a masked component. The unmasked dir is kept for turning the
        // next shake.
        Vector3 u = Vector3::Scale(dir, mask).normalized();
        // A spherical shake takes its radius from strength.x alone.
        Vector3 offset = sphericalShake ? u * strength.x : Vector3::Scale(u, strength);
        x.points[static_cast<std::size_t>(i)] = offset * fade;
    }
    // The last offset is zero with or without fading, so the target ends where it started.
    x.points.back() = Vector3::zero();
}

}  // namespace Engine
