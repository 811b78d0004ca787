#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace Engine {
namespace {

// Live managers, so a handle that outlived its world resolves to nothing.
std::vector<TweenManager*>& Registry() {
    static std::vector<TweenManager*> managers;
    return managers;
}
std::uint32_t g_nextSerial = 1;

// Frames summed in float fall short of round durations by rounding error (sixty 1/60 s frames
// may add up to 0.99999994 s); a tween this close to its end is at its end.
constexpr double kEndTolerance = 1e-5;

float ValidDelta(float dt) { return std::isfinite(dt) && dt > 0.0f ? dt : 0.0f; }
float ValidSeconds(float s) { return std::isfinite(s) && s > 0.0f ? s : 0.0f; }
// Endless loops of tiny tweens could in theory count past what the handle reports.
std::int32_t LoopCount(std::int64_t loops) {
    return loops < INT_MAX ? static_cast<std::int32_t>(loops) : INT_MAX;
}

// Loop index and time within it for a playhead moving forwards: a position on a loop boundary
// belongs to the loop it ends.
void SplitForward(double position, double loopLength, std::int64_t& loop, double& local) {
    if (position <= 0.0) {
        loop = 0;
        local = 0.0;
        return;
    }
    loop = static_cast<std::int64_t>(std::ceil(position / loopLength)) - 1;
    if (loop < 0) loop = 0;
    local = position - static_cast<double>(loop) * loopLength;
}

// Moving backwards a boundary belongs to the loop it starts (the last loop keeps its end).
void SplitBackward(double position, double loopLength, int loops, std::int64_t& loop,
                   double& local) {
    loop = static_cast<std::int64_t>(std::floor(position / loopLength));
    if (loops > 0 && loop >= loops) loop = loops - 1;
    if (loop < 0) loop = 0;
    local = position - static_cast<double>(loop) * loopLength;
}

// Loop under way at `position` (before the end) and the fraction of it played; `lastLoop` is the
// loop of the previous step.
inline float SplitLoop(float duration, float invDuration, std::int32_t lastLoop, double position,
                       std::int64_t& loop) {
    // Usually still the loop of the last step, which saves a floor.
    double d = duration;
    loop = lastLoop;
    double local = position - static_cast<double>(loop) * d;
    if (local < 0.0 || local >= d) {
        // The playhead is never negative, so truncating is flooring.
        loop = static_cast<std::int64_t>(position * invDuration);
        local = position - static_cast<double>(loop) * d;
    }
    return Mathf::Clamp(static_cast<float>(local) * invDuration, 0.0f, 1.0f);
}
inline float SplitLoop(const TweenData& t, double position, std::int64_t& loop) {
    return SplitLoop(t.duration, t.invDuration, t.completedLoops, position, loop);
}

// `yes` where `condition` holds, else `no`, as bit masks: a loop of these has no branch left.
inline float Select(bool condition, float yes, float no) {
    const std::uint32_t m = 0u - static_cast<std::uint32_t>(condition);
    return std::bit_cast<float>((std::bit_cast<std::uint32_t>(yes) & m) |
                                (std::bit_cast<std::uint32_t>(no) & ~m));
}

// Kept out of the lane's loop, which would otherwise set up the call on every tween.
[[gnu::noinline]] float EaseOutOfLine(Ease ease, float t) { return EaseEvaluate(ease, t); }

// The lane's arrays as PrepareLane hands them to its passes.
struct LaneView {
    double* pos;
    const double* end;
    const float *dur, *scale, *inv, *from, *to, *fromY, *toY, *fromZ, *toZ;
    std::int32_t* loops;
    const std::uint8_t *clock, *kind, *ease;
    double* prev;
    std::int32_t* prevLoops;
    std::uint8_t* flags;
    float *local, *extra;
    std::uint32_t* back;
    float *value, *valueY, *valueZ;
};

// `a` to `b` at the eased fraction e, plus x whole changes (incremental loops): exactly
// TweenValue4::Mix, without a branch.
inline float LaneMix(float a, float b, float e, float x) {
    const float v = a * (1.0f - e) + b * e;
    return Select(x != 0.0f, v + (b - a) * x, v);
}
// Entry k's value (all three parts: float setters read x alone) at the eased fraction e.
inline void SetLaneValue(const LaneView& l, std::size_t k, float e) {
    const float x = l.extra[k];
    l.value[k] = LaneMix(l.from[k], l.to[k], e, x);
    l.valueY[k] = LaneMix(l.fromY[k], l.toY[k], e, x);
    l.valueZ[k] = LaneMix(l.fromZ[k], l.toZ[k], e, x);
}

// Entry k's eased fraction and value for the fraction f (0..1, direction applied), through
// EaseEvaluate: the curves the lane does not work out itself.
void SetOtherEaseValue(const LaneView& l, std::size_t k, float f) {
    SetLaneValue(l, k, EaseOutOfLine(static_cast<Ease>(l.ease[k]), f));
}

// What kind of tween an entry is, as bits.
constexpr std::uint8_t kLaneYoyo = 1;         // yoyo loops
constexpr std::uint8_t kLaneIncremental = 2;  // incremental loops
constexpr std::uint8_t kLaneLinear = 4;       // Linear (else OutQuad) ...
constexpr std::uint8_t kLaneOtherEase = 8;    // ... unless another ease, worked out on its own
// Where the value goes: a float setter (none of these bits; it reads x alone), or a Transform's
// position, local position or local scale (x, y and z).
constexpr std::uint8_t kLanePosition = 16;
constexpr std::uint8_t kLaneLocalPosition = 32;
constexpr std::uint8_t kLaneScale = 64;
constexpr std::uint8_t kLaneTransform = kLanePosition | kLaneLocalPosition | kLaneScale;

// All ones where `bit` is set in `kind`.
inline std::uint32_t KindMask(std::uint8_t kind, std::uint8_t bit) {
    return 0u - static_cast<std::uint32_t>((kind & bit) != 0);
}

// A prepared entry's state until the update's walk reaches it.
constexpr std::uint8_t kLanePending = 1;      // stepped ahead; its previous playhead in prev
constexpr std::uint8_t kLaneLoopChanged = 2;  // and its previous loop count in prevLoops
constexpr std::uint8_t kLaneEnds = 4;         // not stepped: the general path ends it
constexpr std::uint8_t kLaneGone = 8;         // left the lane since (and has no slot there)

// Entries [first, last): the same arithmetic as the general path's step, so both give the same
// values. First the playhead, in double, which moves ahead at once unless the step ends the
// tween.
inline void PrepareLaneRange(const LaneView& l, const double deltas[3], std::size_t first,
                             std::size_t last) {
    for (std::size_t k = first; k < last; ++k) {
        const double position = l.pos[k] + deltas[l.clock[k]] * static_cast<double>(l.scale[k]);
        const double d = l.dur[k];
        // SplitLoop: usually still the previous step's loop.
        std::int64_t loop = l.loops[k];
        double into = position - static_cast<double>(loop) * d;
        if (into < 0.0 || into >= d) [[unlikely]] {
            loop = static_cast<std::int64_t>(position * l.inv[k]);
            into = position - static_cast<double>(loop) * d;
        }
        l.prev[k] = l.pos[k];
        std::uint8_t flags = kLanePending;
        if (position < l.end[k]) {
            l.pos[k] = position;
            if (const std::int32_t count = LoopCount(loop); count != l.loops[k]) {
                l.prevLoops[k] = l.loops[k];
                l.loops[k] = count;
                flags |= kLaneLoopChanged;
            }
        } else {
            flags |= kLaneEnds;
        }
        l.flags[k] = flags;
        l.local[k] = static_cast<float>(into);
        l.back[k] = KindMask(l.kind[k], kLaneYoyo) & (0u - static_cast<std::uint32_t>(loop & 1));
        l.extra[k] = std::bit_cast<float>(std::bit_cast<std::uint32_t>(static_cast<float>(loop)) &
                                          KindMask(l.kind[k], kLaneIncremental));
    }
    // Then fraction, direction, ease and value, in float and without branches, which the
    // compiler turns into vector code.
    for (std::size_t k = first; k < last; ++k) {
        const float raw = l.local[k] * l.inv[k];
        // Mathf::Clamp to 0..1, then the yoyo flip.
        float f = Select(raw < 0.0f, 0.0f, Select(raw > 1.0f, 1.0f, raw));
        f = std::bit_cast<float>((std::bit_cast<std::uint32_t>(f) & ~l.back[k]) |
                                 (std::bit_cast<std::uint32_t>(1.0f - f) & l.back[k]));
        // EaseEvaluate's ends and its two inline curves.
        const std::uint32_t linear = KindMask(l.kind[k], kLaneLinear);
        const float curve =
            std::bit_cast<float>((std::bit_cast<std::uint32_t>(f) & linear) |
                                 (std::bit_cast<std::uint32_t>(-f * (f - 2.0f)) & ~linear));
        SetLaneValue(l, k, Select(f > 0.0f, Select(f >= 1.0f, 1.0f, curve), 0.0f));
    }
    // Then the entries of other eases, again.
    for (std::size_t k = first; k < last; ++k) {
        if (!(l.kind[k] & kLaneOtherEase)) continue;
        float f = Mathf::Clamp(l.local[k] * l.inv[k], 0.0f, 1.0f);
        f = std::bit_cast<float>((std::bit_cast<std::uint32_t>(f) & ~l.back[k]) |
                                 (std::bit_cast<std::uint32_t>(1.0f - f) & l.back[k]));
        SetOtherEaseValue(l, k, f);
    }
}

#if defined(__x86_64__) && defined(__GNUC__)
#define BRISK_LANE_WIDE 1
bool WideLaneSupported() {
    static const bool supported = __builtin_cpu_supports("avx2");
    return supported;
}

// All ones in the lanes of `kinds` (eight entries' kind bits, widened) that have `bit` set.
__attribute__((target("avx2"))) inline __m256i KindMasks(__m256i kinds, std::uint8_t bit) {
    const __m256i b = _mm256_set1_epi32(bit);
    return _mm256_cmpeq_epi32(_mm256_and_si256(kinds, b), b);
}

// Horner's rule over `terms` in y * y, as SinPiNear and CosPiNear of Ease.h.
template <std::size_t N>
__attribute__((target("avx2"))) inline __m256 SeriesWide(const float (&terms)[N], __m256 y2) {
    __m256 p = _mm256_set1_ps(terms[N - 1]);
    for (std::size_t i = N - 1; i-- > 0;)
        p = _mm256_add_ps(_mm256_set1_ps(terms[i]), _mm256_mul_ps(y2, p));
    return p;
}
__attribute__((target("avx2"))) inline __m256 SinPiNearWide(__m256 y) {
    return _mm256_mul_ps(y, SeriesWide(detail::kSinPiTerms, _mm256_mul_ps(y, y)));
}
__attribute__((target("avx2"))) inline __m256 CosPiNearWide(__m256 y) {
    return SeriesWide(detail::kCosPiTerms, _mm256_mul_ps(y, y));
}
// detail::CosPi (x in 0..1) and detail::SinPi (x in 0..0.5), eight at a time.
__attribute__((target("avx2"))) inline __m256 CosPiWide(__m256 x) {
    const __m256 one = _mm256_set1_ps(1.0f), half = _mm256_set1_ps(0.5f);
    const __m256 low = _mm256_cmp_ps(x, _mm256_set1_ps(0.25f), _CMP_LE_OQ);
    const __m256 high = _mm256_cmp_ps(x, _mm256_set1_ps(0.75f), _CMP_GT_OQ);
    const __m256 c = CosPiNearWide(_mm256_blendv_ps(_mm256_sub_ps(one, x), x, low));
    const __m256 s = SinPiNearWide(_mm256_sub_ps(half, x));
    const __m256 far = _mm256_blendv_ps(s, _mm256_xor_ps(c, _mm256_set1_ps(-0.0f)), high);
    return _mm256_blendv_ps(far, c, low);
}
__attribute__((target("avx2"))) inline __m256 SinPiWide(__m256 x) {
    const __m256 low = _mm256_cmp_ps(x, _mm256_set1_ps(0.25f), _CMP_LE_OQ);
    return _mm256_blendv_ps(CosPiNearWide(_mm256_sub_ps(_mm256_set1_ps(0.5f), x)), SinPiNearWide(x),
                            low);
}

// The curve `which` (one of kWideEases) at f, eight at a time and exactly as EaseInside works
// it out.
constexpr Ease kWideEases[] = {Ease::InSine,  Ease::OutSine,  Ease::InOutSine, Ease::InQuad,
                               Ease::InCubic, Ease::OutCubic, Ease::InBack,    Ease::OutBack};
__attribute__((target("avx2"))) inline __m256 CurveWide(Ease which, __m256 f) {
    const __m256 one = _mm256_set1_ps(1.0f), half = _mm256_set1_ps(0.5f);
    // Back with the default overshoot (the lane takes no other).
    const float s = EaseParams{}.overshoot;
    const __m256 s0 = _mm256_set1_ps(s), s1 = _mm256_set1_ps(s + 1.0f);
    const __m256 u = _mm256_sub_ps(f, one);
    switch (which) {
        case Ease::InSine:
            return _mm256_sub_ps(one, CosPiWide(_mm256_mul_ps(half, f)));
        case Ease::OutSine:
            return SinPiWide(_mm256_mul_ps(half, f));
        case Ease::InOutSine:
            return _mm256_mul_ps(half, _mm256_sub_ps(one, CosPiWide(f)));
        case Ease::InQuad:
            return _mm256_mul_ps(f, f);
        case Ease::InCubic:
            return _mm256_mul_ps(_mm256_mul_ps(f, f), f);
        case Ease::OutCubic:
            return _mm256_add_ps(_mm256_mul_ps(_mm256_mul_ps(u, u), u), one);
        case Ease::InBack:
            return _mm256_mul_ps(_mm256_mul_ps(f, f), _mm256_sub_ps(_mm256_mul_ps(s1, f), s0));
        case Ease::OutBack:
            return _mm256_add_ps(
                _mm256_mul_ps(_mm256_mul_ps(u, u), _mm256_add_ps(_mm256_mul_ps(s1, u), s0)), one);
        default:
            return f;
    }
}

// Blends the curves of kWideEases at f into `curve` for the entries of `others` (a bit per
// entry) that use them; returns the entries of `others` left for EaseEvaluate.
__attribute__((target("avx2"))) int OtherEasesWide(const std::uint8_t* eases, __m256 f,
                                                   __m256& curve, int others) {
    static_assert(kEaseCount <= 32, "an ease is a bit of a 32-bit set");
    constexpr std::uint32_t kWide = [] {
        std::uint32_t set = 0;
        for (Ease e : kWideEases) set |= 1u << static_cast<int>(e);
        return set;
    }();
    const __m256i ease =
        _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(eases)));
    // Each entry's ease as a bit, and the set of all of them.
    const __m256i bits = _mm256_sllv_epi32(_mm256_set1_epi32(1), ease);
    __m128i set = _mm_or_si128(_mm256_castsi256_si128(bits), _mm256_extracti128_si256(bits, 1));
    set = _mm_or_si128(set, _mm_shuffle_epi32(set, _MM_SHUFFLE(1, 0, 3, 2)));
    set = _mm_or_si128(set, _mm_shuffle_epi32(set, _MM_SHUFFLE(2, 3, 0, 1)));
    for (auto present = static_cast<std::uint32_t>(_mm_cvtsi128_si32(set)) & kWide; present != 0;
         present &= present - 1) {
        const int which = __builtin_ctz(present);
        const __m256 m = _mm256_castsi256_ps(_mm256_cmpeq_epi32(ease, _mm256_set1_epi32(which)));
        curve = _mm256_blendv_ps(curve, CurveWide(static_cast<Ease>(which), f), m);
    }
    const __m256i wide = _mm256_and_si256(bits, _mm256_set1_epi32(static_cast<int>(kWide)));
    const int handled =
        _mm256_movemask_ps(_mm256_castsi256_ps(_mm256_cmpgt_epi32(wide, _mm256_setzero_si256())));
    return others & ~handled;
}

// Both passes fused, eight entries at a time, for the common entry: short of its end (in the
// loop of its last step or a later one). Any other entry is then redone by the scalar passes.
// Returns how many entries it saw (a multiple of eight). Written with plain multiplies and adds (no
// fused multiply-add), so the values match the scalar passes bit for bit.
__attribute__((target("avx2"))) std::size_t PrepareLaneWide(const LaneView& l,
                                                            const double deltas[3], std::size_t n) {
    const std::size_t wide = n & ~std::size_t{7};
    const __m256 zero = _mm256_setzero_ps(), one = _mm256_set1_ps(1.0f), two = _mm256_set1_ps(2.0f),
                 sign = _mm256_set1_ps(-0.0f);
    const __m256i bit = _mm256_set1_epi32(1);
    for (std::size_t k = 0; k < wide; k += 8) {
        // The playhead of four entries at a time, in double.
        __m128 local[2];
        int fast = 0, changedLoops = 0;
        for (int h = 0; h < 2; ++h) {
            const std::size_t q = k + 4 * static_cast<std::size_t>(h);
            // Usually all four on one clock.
            std::uint32_t clocks;
            std::memcpy(&clocks, l.clock + q, sizeof clocks);
            const __m256d dt = clocks == l.clock[q] * 0x01010101u
                                   ? _mm256_set1_pd(deltas[l.clock[q]])
                                   : _mm256_set_pd(deltas[l.clock[q + 3]], deltas[l.clock[q + 2]],
                                                   deltas[l.clock[q + 1]], deltas[l.clock[q]]);
            const __m256d old = _mm256_loadu_pd(l.pos + q);
            const __m256d position =
                _mm256_add_pd(old, _mm256_mul_pd(dt, _mm256_cvtps_pd(_mm_loadu_ps(l.scale + q))));
            const __m256d d = _mm256_cvtps_pd(_mm_loadu_ps(l.dur + q));
            __m128i* const loopsAt = reinterpret_cast<__m128i*>(l.loops + q);
            const __m128i before = _mm_loadu_si128(loopsAt);
            const __m256d last = _mm256_cvtepi32_pd(before);
            const __m256d stay = _mm256_sub_pd(position, _mm256_mul_pd(last, d));
            const __m256d inLoop =
                _mm256_and_pd(_mm256_cmp_pd(stay, _mm256_setzero_pd(), _CMP_GE_OQ),
                              _mm256_cmp_pd(stay, d, _CMP_LT_OQ));
            // SplitLoop's other branch: the loop the playhead has moved into (truncating is
            // flooring, the playhead is never negative).
            const __m256d moved =
                _mm256_round_pd(_mm256_mul_pd(position, _mm256_cvtps_pd(_mm_loadu_ps(l.inv + q))),
                                _MM_FROUND_TO_ZERO | _MM_FROUND_NO_EXC);
            const __m256d loop = _mm256_blendv_pd(moved, last, inLoop);
            const __m256d into =
                _mm256_blendv_pd(_mm256_sub_pd(position, _mm256_mul_pd(moved, d)), stay, inLoop);
            // Short of the end, with a loop count that LoopCount keeps as it is; anything else
            // is left for the scalar pass.
            const __m256d ok = _mm256_and_pd(
                _mm256_cmp_pd(position, _mm256_loadu_pd(l.end + q), _CMP_LT_OQ),
                _mm256_cmp_pd(loop, _mm256_set1_pd(static_cast<double>(INT_MAX)), _CMP_LT_OQ));
            const int okBits = _mm256_movemask_pd(ok);
            fast |= okBits << (4 * h);
            _mm256_storeu_pd(l.prev + q, old);
            _mm256_storeu_pd(l.pos + q, _mm256_blendv_pd(old, position, ok));
            // The loop count of the entries that moved on to another loop, and what it was.
            const int changed = okBits & ~_mm256_movemask_pd(inLoop);
            if (changed) [[unlikely]] {
                const __m128i now = _mm256_cvttpd_epi32(loop);
                const __m128i lanes = _mm_cmpeq_epi32(
                    _mm_and_si128(_mm_set1_epi32(changed), _mm_setr_epi32(1, 2, 4, 8)),
                    _mm_setr_epi32(1, 2, 4, 8));
                __m128i* const prevAt = reinterpret_cast<__m128i*>(l.prevLoops + q);
                _mm_storeu_si128(prevAt, _mm_blendv_epi8(_mm_loadu_si128(prevAt), before, lanes));
                _mm_storeu_si128(loopsAt, _mm_blendv_epi8(before, now, lanes));
                changedLoops |= changed << (4 * h);
            }
            local[h] = _mm256_cvtpd_ps(into);
        }
        const __m256 into = _mm256_set_m128(local[1], local[0]);
        const __m256i loops = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(l.loops + k));
        std::memset(l.flags + k, kLanePending, 8);
        for (int rest = changedLoops; rest != 0; rest &= rest - 1)
            l.flags[k + static_cast<std::size_t>(__builtin_ctz(rest))] |= kLaneLoopChanged;
        const __m256i kinds =
            _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(l.kind + k)));
        const __m256i back = _mm256_and_si256(
            KindMasks(kinds, kLaneYoyo),
            _mm256_sub_epi32(_mm256_setzero_si256(), _mm256_and_si256(loops, bit)));
        const __m256 extra = _mm256_and_ps(_mm256_cvtepi32_ps(loops),
                                           _mm256_castsi256_ps(KindMasks(kinds, kLaneIncremental)));
        _mm256_storeu_ps(l.extra + k, extra);
        // Then fraction, direction, ease and value, eight floats at a time.
        const __m256 raw = _mm256_mul_ps(into, _mm256_loadu_ps(l.inv + k));
        const __m256 above = _mm256_cmp_ps(raw, one, _CMP_GT_OQ);
        __m256 f = _mm256_or_ps(_mm256_and_ps(above, one), _mm256_andnot_ps(above, raw));
        f = _mm256_andnot_ps(_mm256_cmp_ps(raw, zero, _CMP_LT_OQ), f);
        const __m256 flip = _mm256_castsi256_ps(back);
        f = _mm256_or_ps(_mm256_andnot_ps(flip, f), _mm256_and_ps(flip, _mm256_sub_ps(one, f)));
        const __m256 linear = _mm256_castsi256_ps(KindMasks(kinds, kLaneLinear));
        const __m256 quad = _mm256_mul_ps(_mm256_xor_ps(f, sign), _mm256_sub_ps(f, two));
        __m256 curve = _mm256_or_ps(_mm256_and_ps(linear, f), _mm256_andnot_ps(linear, quad));
        const int others =
            _mm256_movemask_ps(_mm256_castsi256_ps(KindMasks(kinds, kLaneOtherEase))) & fast;
        const int left = others ? OtherEasesWide(l.ease + k, f, curve, others) : 0;
        const __m256 full = _mm256_cmp_ps(f, one, _CMP_GE_OQ);
        __m256 e = _mm256_or_ps(_mm256_and_ps(full, one), _mm256_andnot_ps(full, curve));
        e = _mm256_and_ps(_mm256_cmp_ps(f, zero, _CMP_GT_OQ), e);
        // LaneMix of each part.
        const __m256 moved = _mm256_cmp_ps(extra, zero, _CMP_NEQ_UQ), rest = _mm256_sub_ps(one, e);
        const float* from[3] = {l.from, l.fromY, l.fromZ};
        const float* to[3] = {l.to, l.toY, l.toZ};
        float* out[3] = {l.value, l.valueY, l.valueZ};
        for (int part = 0; part < 3; ++part) {
            const __m256 a = _mm256_loadu_ps(from[part] + k), b = _mm256_loadu_ps(to[part] + k);
            const __m256 v = _mm256_add_ps(_mm256_mul_ps(a, rest), _mm256_mul_ps(b, e));
            const __m256 stepped = _mm256_add_ps(v, _mm256_mul_ps(_mm256_sub_ps(b, a), extra));
            _mm256_storeu_ps(out[part] + k, _mm256_blendv_ps(v, stepped, moved));
        }
        if (left) {
            alignas(32) float fs[8];
            _mm256_store_ps(fs, f);
            for (int rest = left; rest != 0; rest &= rest - 1) {
                const int j = __builtin_ctz(rest);
                SetOtherEaseValue(l, k + static_cast<std::size_t>(j), fs[j]);
            }
        }
        // A loop boundary or the end: that entry again, the long way.
        for (int rest = ~fast & 0xff; rest != 0; rest &= rest - 1) {
            const std::size_t j = k + static_cast<std::size_t>(__builtin_ctz(rest));
            PrepareLaneRange(l, deltas, j, j + 1);
        }
    }
    return wide;
}
#endif

bool DefaultParams(const EaseParams& p) {
    const EaseParams d;
    return p.overshoot == d.overshoot && p.amplitude == d.amplitude && p.period == d.period;
}

}  // namespace

TweenManager::TweenManager() : serial_(g_nextSerial++) {
    Registry().push_back(this);
    Reserve(kChunkSize);
}

TweenManager::~TweenManager() {
    auto& r = Registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

TweenManager* TweenManager::Resolve(const TweenId& id) {
    if (!id.manager) return nullptr;
    for (TweenManager* m : Registry())
        if (m == id.manager && m->serial_ == id.managerSerial) return m;
    return nullptr;
}

TweenData* TweenManager::Find(const TweenId& id) {
    if (id.index >= slotCount_) return nullptr;
    TweenData& t = at(id.index);
    if (t.generation != id.generation || !t.alive()) return nullptr;
    if (InLane(id.index)) SyncFromLane(id.index);
    return &t;
}

void TweenManager::Reserve(std::size_t tweens) {
    while (capacity() < tweens) {
        chunks_.push_back(std::make_unique<TweenData[]>(kChunkSize));
        extras_.push_back(std::make_unique<TweenExtra[]>(kChunkSize));
    }
    // Both lists hold at most one entry per slot, so they never grow during a frame.
    active_.reserve(capacity());
    free_.reserve(capacity());
    laneOf_.resize(capacity(), kNoLane);
    ReserveLane(capacity());
}

std::uint32_t TweenManager::Allocate(TweenKind kind, float seconds) {
    std::uint32_t i;
    if (!free_.empty()) {
        i = free_.back();
        free_.pop_back();
    } else {
        if (slotCount_ == capacity()) Reserve(capacity() + kChunkSize);
        i = slotCount_++;
    }
    TweenData& t = at(i);
    TweenExtra& tx = ext(i);
    t.kind = kind;
    t.state = TweenState::Waiting;
    t.duration = ValidSeconds(seconds);
    // Distinct, reproducible seeds: the same creation order gives the same shakes.
    tx.seed = nextSeed_++ * 2654435761u;
    active_.push_back(i);
    return i;
}

Tween TweenManager::Handle(std::uint32_t i) const {
    return Tween(TweenId{const_cast<TweenManager*>(this), serial_, i, at(i).generation});
}

// ---------------------------------------------------------------- creation

Tween TweenManager::CreateTransform(TweenKind kind, Transform* target, bool local,
                                    const TweenValue4& end, float seconds) {
    if (!target) {
        Debug::LogWarning("Tween: no Transform to tween (null target); nothing will move");
        return Tween();
    }
    std::uint32_t i = Allocate(kind, seconds);
    TweenData& t = at(i);
    TweenExtra& tx = ext(i);
    t.target = Ref<Object>(target);
    tx.targetId = static_cast<const Object*>(target);
    t.local = local;
    tx.authored = end;
    return Handle(i);
}

Tween TweenManager::Move(Transform* target, const Vector3& to, float seconds) {
    return CreateTransform(TweenKind::Move, target, false, TweenValue4::From(to), seconds);
}

Tween TweenManager::LocalMove(Transform* target, const Vector3& to, float seconds) {
    return CreateTransform(TweenKind::Move, target, true, TweenValue4::From(to), seconds);
}

Tween TweenManager::CreateRotate(Transform* target, bool local, const Quaternion* to,
                                 const Vector3* euler, float seconds, RotateMode mode) {
    TweenValue4 end;
    if (mode == RotateMode::Shortest) {
        end = TweenValue4::From(to ? to->normalized() : Quaternion::Euler(*euler));
    } else if (euler) {
        end = TweenValue4::From(*euler);
    } else {
        // Angles in -180..180, so an added rotation turns the way the quaternion does.
        Vector3 e = to->eulerAngles();
        for (int a = 0; a < 3; ++a)
            if (e[a] > 180.0f) e[a] -= 360.0f;
        end = TweenValue4::From(e);
    }
    Tween h = CreateTransform(TweenKind::Rotate, target, local, end, seconds);
    if (Find(h.id())) ext(h.id().index).rotateMode = mode;
    return h;
}

Tween TweenManager::Rotate(Transform* target, const Quaternion& to, float seconds,
                           RotateMode mode) {
    return CreateRotate(target, false, &to, nullptr, seconds, mode);
}
Tween TweenManager::Rotate(Transform* target, const Vector3& euler, float seconds,
                           RotateMode mode) {
    return CreateRotate(target, false, nullptr, &euler, seconds, mode);
}
Tween TweenManager::LocalRotate(Transform* target, const Quaternion& to, float seconds,
                                RotateMode mode) {
    return CreateRotate(target, true, &to, nullptr, seconds, mode);
}
Tween TweenManager::LocalRotate(Transform* target, const Vector3& euler, float seconds,
                                RotateMode mode) {
    return CreateRotate(target, true, nullptr, &euler, seconds, mode);
}

Tween TweenManager::Scale(Transform* target, const Vector3& to, float seconds) {
    return CreateTransform(TweenKind::Scale, target, false, TweenValue4::From(to), seconds);
}
Tween TweenManager::Scale(Transform* target, float uniform, float seconds) {
    return Scale(target, Vector3(uniform, uniform, uniform), seconds);
}

Tween TweenManager::CreatePath(Transform* target, bool local, std::span<const Vector3> points,
                               float seconds, PathType type) {
    if (type == PathType::CubicBezier && points.size() % 3 != 0)
        Debug::LogWarning(
            "Tween: a Bezier path takes points in threes (control, control, end); the "
            "incomplete last segment is ignored");
    Tween h = CreateTransform(TweenKind::Path, target, local, TweenValue4{}, seconds);
    if (Find(h.id())) {
        TweenExtra* tx = &ext(h.id().index);
        tx->pathType = type;
        tx->points.assign(points.begin(), points.end());
    }
    return h;
}

Tween TweenManager::Path(Transform* target, std::span<const Vector3> points, float seconds,
                         PathType type) {
    return CreatePath(target, false, points, seconds, type);
}
Tween TweenManager::LocalPath(Transform* target, std::span<const Vector3> points, float seconds,
                              PathType type) {
    return CreatePath(target, true, points, seconds, type);
}

Tween TweenManager::CreateShake(Transform* target, float seconds, const Vector3& strength,
                                bool spherical, float vibrato, float randomness, bool fadeOut) {
    Tween h = CreateTransform(TweenKind::Shake, target, true, TweenValue4{}, seconds);
    if (TweenData* t = Find(h.id())) {
        TweenExtra* tx = &ext(h.id().index);
        tx->aux = TweenValue4::From(strength);
        t->sphericalShake = spherical;
        tx->vibrato = std::isfinite(vibrato) ? Mathf::Max(0.0f, vibrato) : 10.0f;
        tx->randomness = std::isfinite(randomness) ? Mathf::Clamp(randomness, 0.0f, 180.0f) : 90.0f;
        t->fadeOut = fadeOut;
    }
    return h;
}

Tween TweenManager::ShakePosition(Transform* target, float seconds, float strength, float vibrato,
                                  float randomness, bool fadeOut) {
    return CreateShake(target, seconds, Vector3(strength, strength, strength), true, vibrato,
                       randomness, fadeOut);
}
Tween TweenManager::ShakePosition(Transform* target, float seconds, const Vector3& strength,
                                  float vibrato, float randomness, bool fadeOut) {
    return CreateShake(target, seconds, strength, false, vibrato, randomness, fadeOut);
}

Tween TweenManager::CreateValue(TweenValueType type, TweenSetter setter, TweenGetter getter,
                                const TweenValue4& start, const TweenValue4& end, float seconds) {
    auto set = [](const auto& fn) {
        if constexpr (std::is_same_v<std::decay_t<decltype(fn)>, std::monostate>)
            return false;
        else
            return static_cast<bool>(fn);
    };
    bool hasGetter = getter.index() != 0;
    if (!setter || (hasGetter && !std::visit(set, getter))) {
        Debug::LogWarning("Tween: a value tween needs a setter (and a getter); none was made");
        return Tween();
    }
    std::uint32_t i = Allocate(TweenKind::Value, seconds);
    TweenData& t = at(i);
    TweenExtra& tx = ext(i);
    t.valueType = type;
    t.setter = std::move(setter);
    tx.getter = std::move(getter);
    t.start = start;
    tx.authored = end;
    return Handle(i);
}

Tween TweenManager::Fade(std::function<Color()> getter, std::function<void(const Color&)> setter,
                         float alpha, float seconds) {
    Tween h = To(std::move(getter), std::move(setter), Color(0, 0, 0, alpha), seconds);
    if (TweenData* t = Find(h.id())) t->alphaOnly = true;
    return h;
}

Sequence TweenManager::CreateSequence() {
    std::uint32_t i = Allocate(TweenKind::Sequence, 0.0f);
    return Sequence(Handle(i).id());
}

Tween TweenManager::DelayedCall(float seconds, std::function<void()> callback,
                                UpdateType updateType) {
    std::uint32_t i = Allocate(TweenKind::Callback, seconds);
    TweenData& t = at(i);
    TweenExtra& tx = ext(i);
    tx.onComplete = std::move(callback);
    t.updateType = updateType;
    return Handle(i);
}

// ---------------------------------------------------------------- update

// Inlined into the update's walk, which calls it for most tweens.
[[gnu::always_inline]] inline bool TweenManager::StepLane(std::uint32_t k) {
    if (laneFlags_[k] & kLaneEnds) {
        LeaveLane(laneSlot_[k]);
        return false;
    }
    if (laneKind_[k] & kLaneTransform) return StepLaneTransform(k);
    laneFlags_[k] = 0;
    // Last: the setter may change, pause or kill any tween, this one included, and may make
    // the lane grow.
    LaneCall& c = laneCall_[k];
    c.invoke(c.object ? c.object : c.bytes, TweenValue4::From(laneValue_[k]));
    return true;
}

// The Transform tweens of the lane: the same values the general path's Apply writes.
[[gnu::always_inline]] inline bool TweenManager::StepLaneTransform(std::uint32_t k) {
    const LaneCall& c = laneCall_[k];
    Ref<Object> target;
    std::memcpy(&target, c.bytes, sizeof target);
    auto* tr = static_cast<Transform*>(target.get());
    if (!tr) [[unlikely]] {
        // Gone: the general path kills the tween, as it would have without the lane.
        LeaveLane(laneSlot_[k]);
        return false;
    }
    laneFlags_[k] = 0;
    const Vector3 p(laneValue_[k], laneValueY_[k], laneValueZ_[k]);
    const std::uint8_t sink = laneKind_[k] & kLaneTransform;
    if (sink == kLanePosition)
        tr->SetPosition(p);
    else if (sink == kLaneLocalPosition)
        tr->SetLocalPosition(p);
    else
        tr->SetLocalScale(p);
    return true;
}

void TweenManager::Update(float scaledDelta, float unscaledDelta, float realDelta) {
    // A callback that pumps the manager again would walk the lists being walked.
    if (updating_) return;
    updating_ = true;
    // Widened once here rather than per tween (the products come out the same).
    const double deltas[3] = {ValidDelta(scaledDelta), ValidDelta(unscaledDelta),
                              ValidDelta(realDelta)};
    PrepareLane(deltas);
    // Tweens created by callbacks during this update join the next one.
    const std::size_t count = active_.size();
    std::size_t r = LaneLeadsActive() ? WalkLeadingLane(count, deltas) : 0;
    for (; r < count; ++r) Walk(r, count, deltas);
    updating_ = false;
    if (dirty_) Compact();
}

bool TweenManager::LaneLeadsActive() {
    if (laneLeads_ == LaneOrder::Unknown) {
        const std::size_t n = laneSlot_.size();
        laneLeads_ =
            n <= active_.size() && std::equal(laneSlot_.begin(), laneSlot_.end(), active_.begin())
                ? LaneOrder::Leads
                : LaneOrder::Apart;
    }
    return laneLeads_ == LaneOrder::Leads;
}

std::size_t TweenManager::WalkLeadingLane(std::size_t count, const double deltas[3]) {
    // Entry r is active_[r]'s, so the walk needs neither list while the arrays stay where they
    // are; once a callback moves or reorders them, the general walk goes on from the next tween.
    const std::uint64_t version = laneVersion_;
    std::uint8_t* flags = laneFlags_.data();
    const std::uint8_t* kind = laneKind_.data();
    LaneCall* calls = laneCall_.data();
    const float* value = laneValue_.data();
    const std::size_t n = std::min(laneSlot_.size(), count);
    // Float setters read x alone: the rest of the argument is set once.
    TweenValue4 arg;
    for (std::size_t r = 0; r < n; ++r) {
        // Tweened Transforms lie wherever their objects are: fetch ahead the two cache lines a
        // pose is written in (and a setter's own storage in its tween's slot).
        // (A setter copied into the lane has no object: no prefetch of address zero.)
        constexpr std::size_t kAhead = 12;
        if (r + kAhead < n) {
            if (const char* ahead = static_cast<const char*>(calls[r + kAhead].object)) {
                __builtin_prefetch(ahead);
                __builtin_prefetch(ahead + 64);
            }
        }
        if (flags[r] & (kLaneEnds | kLaneGone)) [[unlikely]] {
            Walk(r, count, deltas);
        } else if (kind[r] & kLaneTransform) {
            // Writing a Transform runs no game code: the lane stays as it is.
            if (StepLaneTransform(static_cast<std::uint32_t>(r))) continue;
            Walk(r, count, deltas);
        } else {
            flags[r] = 0;
            LaneCall& c = calls[r];
            arg.x = value[r];
            c.invoke(c.object ? c.object : c.bytes, arg);
        }
        if (laneVersion_ != version) [[unlikely]]
            return r + 1;
    }
    return n;
}

[[gnu::always_inline]] inline void TweenManager::Walk(std::size_t r, std::size_t count,
                                                      const double deltas[3]) {
    std::uint32_t i = active_[r];
    if (const std::uint32_t k = laneOf_[i]; k != kNoLane && StepLane(k)) return;
    // Slots are scattered in memory once reused; fetch a few tweens ahead to hide the misses.
    // Runs of consecutive slots are left to the hardware, which streams them by itself.
    constexpr std::size_t kAhead = 8;
    if (r + kAhead < count && active_[r + kAhead] != i + kAhead) {
        const char* ahead = reinterpret_cast<const char*>(&at(active_[r + kAhead]));
        __builtin_prefetch(ahead);
        __builtin_prefetch(ahead + 64);
    }
    TweenData& t = at(i);
    if (t.paused || t.nested()) return;
    if (t.state != TweenState::Waiting && t.state != TweenState::Playing) return;
    double dt = deltas[static_cast<int>(t.updateType)] * t.timeScale;
    if (t.state == TweenState::Playing && t.started && t.kind != TweenKind::Sequence) {
        // The steady state, inlined: between the ends, nothing to start or complete.
        double position = t.position + dt;
        if (position < t.FullDuration() - kEndTolerance) {
            std::int64_t loop;
            float fraction = SplitLoop(t, position, loop);
            std::int32_t before = t.completedLoops;
            t.completedLoops = LoopCount(loop);
            t.position = position;
            bool applied = t.kind == TweenKind::Value ? t.ApplyValue(ext(i), fraction, loop)
                                                      : t.Apply(ext(i), fraction, loop);
            if (!applied)
                KillTween(i, false);
            else if (t.hasOnUpdate || t.completedLoops != before)
                FinishStep(i, position, false, before, false);
            if (LaneKind(t)) TryEnterLane(i);
            return;
        }
    }
    Advance(i, dt);
    // Only some kinds qualify; the rest need not pay the call.
    if (LaneKind(t)) TryEnterLane(i);
}

// ---------------------------------------------------------------- lane

void TweenManager::ReserveLane(std::size_t entries) {
    ++laneVersion_;
    ForEachLaneArray([entries](auto& v) { v.reserve(entries); });
    // The scratch follows the entries' count; PrepareLane sizes it within this room.
    for (auto* v : {&laneLocal_, &laneExtra_}) v->reserve(entries);
    laneBack_.reserve(entries);
}

void TweenManager::TryEnterLane(std::uint32_t i) {
    TweenData& t = at(i);
    if (!LaneKind(t) || t.state != TweenState::Playing || !t.started || t.paused || t.nested() ||
        t.useCurve || t.hasOnUpdate || t.hasOnStepComplete || t.completing ||
        !(t.duration > 0.0f) || InLane(i))
        return;
    // Value tweens with a target check it every step; Transform tweens need theirs.
    const bool transform = t.kind != TweenKind::Value;
    if (transform ? !t.target : t.target.wasAssigned()) return;
    if (!DefaultParams(ext(i).easeParams)) return;
    if (laneSlot_.size() == laneSlot_.capacity()) {
        // Entries of tweens that left still take room; only if that is not enough does it grow.
        CompactLane();
        if (laneSlot_.size() == laneSlot_.capacity()) ReserveLane(laneSlot_.size() * 2 + 16);
    }
    const std::size_t entry = laneSlot_.size();
    if (laneLeads_ == LaneOrder::Leads && (entry >= active_.size() || active_[entry] != i))
        laneLeads_ = LaneOrder::Apart;
    laneOf_[i] = static_cast<std::uint32_t>(entry);
    laneSlot_.push_back(i);
    lanePos_.push_back(t.position);
    laneEnd_.push_back(t.FullDuration() - kEndTolerance);
    lanePrev_.push_back(t.position);
    laneValue_.push_back(0.0f);
    lanePrevLoops_.push_back(t.completedLoops);
    laneFlags_.push_back(0);
    laneDur_.push_back(t.duration);
    laneInv_.push_back(t.invDuration);
    laneFrom_.push_back(t.start.x);
    laneTo_.push_back(t.end.x);
    laneScale_.push_back(t.timeScale);
    laneLoops_.push_back(t.completedLoops);
    laneClock_.push_back(static_cast<std::uint8_t>(t.updateType));
    laneEase_.push_back(static_cast<std::uint8_t>(t.ease));
    const bool other = t.ease != Ease::Linear && t.ease != Ease::OutQuad && t.ease != Ease::Unset;
    const std::uint8_t sink = !transform                   ? 0
                              : t.kind == TweenKind::Scale ? kLaneScale
                              : t.local                    ? kLaneLocalPosition
                                                           : kLanePosition;
    laneKind_.push_back(static_cast<std::uint8_t>(
        (t.loopType == LoopType::Yoyo ? kLaneYoyo : 0) |
        (t.loopType == LoopType::Incremental ? kLaneIncremental : 0) |
        (t.ease == Ease::Linear ? kLaneLinear : 0) | (other ? kLaneOtherEase : 0) | sink));
    laneFromY_.push_back(t.start.y);
    laneFromZ_.push_back(t.start.z);
    laneToY_.push_back(t.end.y);
    laneToZ_.push_back(t.end.z);
    laneValueY_.push_back(0.0f);
    laneValueZ_.push_back(0.0f);
    LaneCall& c = laneCall_.emplace_back();
    if (transform) {
        // The object, for fetching ahead only; the handle in the bytes says whether it lives.
        c.invoke = nullptr;
        c.object = t.target.get();
        static_assert(sizeof t.target <= sizeof c.bytes);
        std::memcpy(c.bytes, &t.target, sizeof t.target);
        return;
    }
    c.invoke = t.setter.invoker();
    if (t.setter.oneWord()) {
        c.object = nullptr;
        std::memcpy(c.bytes, t.setter.storage(), sizeof c.bytes);
    } else {
        c.object = t.setter.storage();
    }
}

void TweenManager::SyncFromLane(std::uint32_t i) {
    const std::uint32_t k = laneOf_[i];
    TweenData& t = at(i);
    // Stepped ahead of the walk, which has not reached it yet: as it was before this update.
    const std::uint8_t flags = laneFlags_[k];
    t.position = flags & kLanePending ? lanePrev_[k] : lanePos_[k];
    t.completedLoops = flags & kLaneLoopChanged ? lanePrevLoops_[k] : laneLoops_[k];
}

void TweenManager::LeaveLane(std::uint32_t i) {
    if (!InLane(i)) return;
    SyncFromLane(i);
    const std::uint32_t k = laneOf_[i];
    TweenData& t = at(i);
    // A copied setter may have changed its own state in the lane's copy.
    if (!laneCall_[k].object && !(laneKind_[k] & kLaneTransform))
        std::memcpy(t.setter.storage(), laneCall_[k].bytes, sizeof laneCall_[k].bytes);
    laneSlot_[k] = kNoLane;
    laneFlags_[k] = kLaneGone;
    laneOf_[i] = kNoLane;
    laneDirty_ = true;
}

void TweenManager::CompactLane() {
    ++laneVersion_;
    laneLeads_ = LaneOrder::Unknown;
    std::size_t w = 0;
    const std::size_t n = laneSlot_.size();
    for (std::size_t k = 0; k < n; ++k) {
        const std::uint32_t i = laneSlot_[k];
        if (i == kNoLane) continue;
        if (w != k) {
            ForEachLaneArray([w, k](auto& v) { v[w] = v[k]; });
            laneOf_[i] = static_cast<std::uint32_t>(w);
        }
        ++w;
    }
    ForEachLaneArray([w](auto& v) { v.resize(w); });
    laneDirty_ = false;
}

void TweenManager::PrepareLane(const double deltas[3]) {
    if (laneDirty_) CompactLane();
    const std::size_t n = laneSlot_.size();
    // Within capacity: the scratch never allocates once the lane has its room.
    laneLocal_.resize(n);
    laneExtra_.resize(n);
    laneBack_.resize(n);
    const LaneView lane{
        lanePos_.data(),       laneEnd_.data(),   laneDur_.data(),    laneScale_.data(),
        laneInv_.data(),       laneFrom_.data(),  laneTo_.data(),     laneFromY_.data(),
        laneToY_.data(),       laneFromZ_.data(), laneToZ_.data(),    laneLoops_.data(),
        laneClock_.data(),     laneKind_.data(),  laneEase_.data(),   lanePrev_.data(),
        lanePrevLoops_.data(), laneFlags_.data(), laneLocal_.data(),  laneExtra_.data(),
        laneBack_.data(),      laneValue_.data(), laneValueY_.data(), laneValueZ_.data()};
    std::size_t done = 0;
#if BRISK_LANE_WIDE
    if (WideLaneSupported()) done = PrepareLaneWide(lane, deltas, n);
#endif
    PrepareLaneRange(lane, deltas, done, n);
}

void TweenManager::Advance(std::uint32_t i, double dt) {
    TweenData& t = at(i);
    TweenExtra& tx = ext(i);
    if (t.state == TweenState::Waiting) {
        tx.delayElapsed += dt;
        if (tx.delayElapsed + kEndTolerance < tx.delay) return;
        // The part of this frame left after the delay already counts as play time.
        dt = std::max(0.0, tx.delayElapsed - static_cast<double>(tx.delay));
        tx.delayElapsed = tx.delay;
        t.state = TweenState::Playing;
    }
    Goto(i, t.position + dt, false);
}

float TweenManager::SpeedBasedDuration(std::uint32_t i) {
    const TweenExtra& tx = ext(i);
    if (!(tx.speed > 0.0f)) return 0.0f;
    return at(i).Distance(tx) / tx.speed;
}

bool TweenManager::Startup(std::uint32_t i, bool silent) {
    TweenData& t = at(i);
    TweenExtra& tx = ext(i);
    std::uint32_t gen = t.generation, epoch = tx.epoch;
    t.started = true;
    if (t.state == TweenState::Waiting) t.state = TweenState::Playing;
    if (!t.CaptureStart(tx)) {
        KillTween(i, false);
        return false;
    }
    // Nested tweens keep the length they had when they joined, or the timeline would shift.
    if (t.speedBased && !t.nested()) t.duration = SpeedBasedDuration(i);
    t.invDuration = t.duration > 0.0f ? 1.0f / t.duration : 0.0f;
    if (!silent && tx.onStart) {
        tx.onStart();
        if (!Alive(i, gen) || tx.epoch != epoch) return false;
    }
    return true;
}

void TweenManager::Goto(std::uint32_t i, double position, bool silent) {
    TweenData& t = at(i);
    if (!t.started && !Startup(i, silent)) return;
    if (t.kind == TweenKind::Sequence) {
        GotoSequence(i, position, silent);
        return;
    }
    double total = t.FullDuration();
    if (!(position > 0.0)) position = 0.0;
    bool atEnd = position >= total - kEndTolerance;
    std::int64_t loop;
    float fraction;
    if (atEnd) {
        position = total;
        loop = Mathf::Max(t.loops, 1) - 1;
        fraction = 1.0f;
    } else {
        fraction = SplitLoop(t, position, loop);
    }
    std::int32_t before = t.completedLoops;
    t.completedLoops = atEnd ? Mathf::Max(t.loops, 1) : LoopCount(loop);
    t.position = position;
    if (!t.Apply(ext(i), fraction, loop)) {
        KillTween(i, false);
        return;
    }
    FinishStep(i, position, atEnd, before, silent);
}

void TweenManager::FinishStep(std::uint32_t i, double position, bool atEnd,
                              std::int32_t loopsBefore, bool silent) {
    TweenData& t = at(i);
    t.position = position;
    if (!atEnd && t.state == TweenState::Complete) t.state = TweenState::Playing;
    bool completing = atEnd && t.state != TweenState::Complete;
    if (atEnd) t.state = TweenState::Complete;
    if (silent) return;
    // A loop ending without callbacks to run is the common case: leave the rest unread.
    bool stepCallback = t.completedLoops > loopsBefore && t.hasOnStepComplete;
    if (!completing && !stepCallback && !t.hasOnUpdate) return;

    TweenExtra& tx = ext(i);
    std::uint32_t gen = t.generation, epoch = tx.epoch;
    auto interrupted = [&] { return !Alive(i, gen) || tx.epoch != epoch; };
    if (t.hasOnUpdate && tx.onUpdate) {
        tx.onUpdate();
        if (interrupted()) return;
    }
    if (stepCallback && tx.onStepComplete) {
        tx.onStepComplete();
        if (interrupted()) return;
    }
    if (!completing) return;
    if (tx.onComplete) {
        tx.onComplete();
        if (interrupted()) return;
    }
    if (!t.nested() && t.autoKill && t.state == TweenState::Complete) KillTween(i, true);
}

void TweenManager::GotoSequence(std::uint32_t i, double position, bool silent) {
    TweenData& s = at(i);
    TweenExtra& sx = ext(i);
    std::uint32_t gen = s.generation, epoch = sx.epoch;
    auto interrupted = [&] { return !Alive(i, gen) || sx.epoch != epoch; };
    double d = s.duration;
    double total = s.FullDuration();
    if (!(position > 0.0)) position = 0.0;
    bool atEnd = position >= total - kEndTolerance;
    if (atEnd) position = total;
    double from = s.position;
    std::int32_t before = s.completedLoops;

    if (d <= 0.0) {
        // Only zero-length entries (callbacks): they all fire on the first step.
        MovePlayhead(i, 0.0, 0.0, silent);
        if (interrupted()) return;
        s.completedLoops = Mathf::Max(s.loops, 1);
    } else if (position >= from) {
        std::int64_t l0, l1;
        double a, b;
        SplitForward(from, d, l0, a);
        SplitForward(position, d, l1, b);
        if (l0 == l1) {
            Pass(i, l0, a, b, silent);
        } else {
            Pass(i, l0, a, d, silent);
            if (interrupted()) return;
            // A step spanning many loops replays only the last ones; skipping an even number
            // keeps the direction of yoyo loops.
            l0 += (l1 - l0 - 1) & ~std::int64_t{1};
            for (std::int64_t l = l0 + 1; l <= l1; ++l) {
                if (s.loopType != LoopType::Yoyo) MovePlayhead(i, d, 0.0, true);
                if (interrupted()) return;
                Pass(i, l, 0.0, l == l1 ? b : d, silent);
                if (interrupted()) return;
            }
        }
        if (interrupted()) return;
        s.completedLoops = atEnd ? Mathf::Max(s.loops, 1) : LoopCount(b >= d ? l1 + 1 : l1);
    } else {
        std::int64_t l0, l1;
        double a, b;
        SplitBackward(from, d, s.loops, l0, a);
        SplitBackward(position, d, s.loops, l1, b);
        if (l0 == l1) {
            Pass(i, l0, a, b, silent);
        } else {
            Pass(i, l0, a, 0.0, silent);
            if (interrupted()) return;
            l0 -= (l0 - l1 - 1) & ~std::int64_t{1};
            for (std::int64_t l = l0 - 1; l >= l1; --l) {
                if (s.loopType != LoopType::Yoyo) MovePlayhead(i, 0.0, d, true);
                if (interrupted()) return;
                Pass(i, l, d, l == l1 ? b : 0.0, silent);
                if (interrupted()) return;
            }
        }
        if (interrupted()) return;
        s.completedLoops = LoopCount(l1);
    }
    FinishStep(i, position, atEnd, before, silent);
}

void TweenManager::Pass(std::uint32_t seq, std::int64_t loop, double from, double to, bool silent) {
    const TweenData& s = at(seq);
    if (s.loopType == LoopType::Yoyo && (loop & 1)) {
        from = s.duration - from;
        to = s.duration - to;
    }
    MovePlayhead(seq, from, to, silent);
}

void TweenManager::MovePlayhead(std::uint32_t seq, double from, double to, bool silent) {
    TweenExtra& sx = ext(seq);
    std::uint32_t gen = at(seq).generation;
    // The timeline is fixed once the sequence has started, so the list cannot change here.
    const std::size_t n = sx.children.size();
    if (to >= from) {
        for (std::size_t k = 0; k < n; ++k) {
            SequenceEntry e = sx.children[k];
            TweenData& c = at(e.index);
            TweenExtra& cx = ext(e.index);
            if (!c.alive()) continue;
            double local = to - (e.at + cx.delay);
            if (local < -kEndTolerance) continue;  // not reached yet
            if (c.state == TweenState::Complete && local >= c.FullDuration() - kEndTolerance)
                continue;
            Goto(e.index, local > 0.0 ? local : 0.0, silent);
            if (!Alive(seq, gen)) return;
        }
    } else {
        for (std::size_t k = n; k-- > 0;) {
            SequenceEntry e = sx.children[k];
            TweenData& c = at(e.index);
            TweenExtra& cx = ext(e.index);
            if (!c.alive() || !c.started) continue;
            double local = to - (e.at + cx.delay);
            // Still past its end: the playhead has not come back into its range yet.
            if (c.state == TweenState::Complete && local >= c.FullDuration() - kEndTolerance)
                continue;
            if (local <= kEndTolerance) {
                if (c.position > 0.0 || c.state == TweenState::Complete) ResetChild(e.index);
            } else if (local < c.position || c.state == TweenState::Complete) {
                Goto(e.index, local, silent);
            }
            if (!Alive(seq, gen)) return;
        }
    }
}

void TweenManager::ResetChild(std::uint32_t i) {
    TweenData& c = at(i);
    if (c.kind == TweenKind::Sequence) {
        GotoSequence(i, 0.0, true);
    } else if (!c.Apply(ext(i), 0.0f, 0)) {
        KillTween(i, false);
        return;
    }
    c.position = 0.0;
    c.completedLoops = 0;
    c.state = TweenState::Playing;
}

// ---------------------------------------------------------------- control

void TweenManager::CompleteTween(std::uint32_t i) {
    TweenData& t = at(i);
    TweenExtra& tx = ext(i);
    if (!t.alive() || t.nested() || t.state == TweenState::Complete || t.completing) return;
    LeaveLane(i);
    // Endless loops end with the loop under way.
    if (t.loops < 0) t.loops = t.completedLoops < INT_MAX ? t.completedLoops + 1 : INT_MAX;
    if (t.state == TweenState::Waiting) {
        tx.delayElapsed = tx.delay;
        t.state = TweenState::Playing;
    }
    ++tx.epoch;
    std::uint32_t gen = t.generation;
    t.completing = true;
    // Past any end: Goto clamps, and a speed-based duration is only known after the start.
    Goto(i, std::numeric_limits<double>::infinity(), false);
    if (Alive(i, gen)) t.completing = false;
}

void TweenManager::KillTween(std::uint32_t i, bool fireOnKill) {
    TweenData& t = at(i);
    if (!t.alive()) return;
    MarkDead(i);
    TweenExtra& tx = ext(i);
    if (fireOnKill && tx.onKill) tx.onKill();
}

void TweenManager::MarkDead(std::uint32_t i) {
    TweenData& t = at(i);
    if (!t.alive()) return;
    if (InLane(i)) {
        // Also when it dies during the update's walk, which must not step it when it gets there.
        laneSlot_[laneOf_[i]] = kNoLane;
        laneFlags_[laneOf_[i]] = kLaneGone;
        laneOf_[i] = kNoLane;
        laneDirty_ = true;
    }
    t.state = TweenState::Dead;
    if (++t.generation == 0) t.generation = 1;
    dirty_ = true;
    for (const SequenceEntry& e : ext(i).children) MarkDead(e.index);
}

void TweenManager::RestartTween(std::uint32_t i, bool includeDelay) {
    TweenData& t = at(i);
    if (!t.alive() || t.nested()) return;
    LeaveLane(i);
    TweenExtra& tx = ext(i);
    ++tx.epoch;
    if (t.started) {
        if (t.kind == TweenKind::Sequence) {
            GotoSequence(i, 0.0, true);
            if (!t.alive()) return;
        } else if (!t.Apply(tx, 0.0f, 0)) {
            KillTween(i, false);
            return;
        }
    }
    t.position = 0.0;
    t.completedLoops = 0;
    t.paused = false;
    tx.delayElapsed = includeDelay ? 0.0 : tx.delay;
    t.state = includeDelay && tx.delay > 0.0f ? TweenState::Waiting : TweenState::Playing;
}

void TweenManager::Release(std::uint32_t i) {
    TweenData& t = at(i);
    if (t.state == TweenState::Free) return;
    TweenExtra& tx = ext(i);
    for (const SequenceEntry& e : tx.children) Release(e.index);
    t.Reset();
    tx.Reset();
    free_.push_back(i);
}

void TweenManager::Compact() {
    std::size_t w = 0;
    for (std::size_t r = 0; r < active_.size(); ++r) {
        std::uint32_t i = active_[r];
        TweenData& t = at(i);
        if (t.nested()) continue;  // its sequence holds it now
        if (t.state == TweenState::Dead) {
            Release(i);
            continue;
        }
        if (t.state == TweenState::Free) continue;
        active_[w++] = i;
    }
    active_.resize(w);
    laneLeads_ = LaneOrder::Unknown;
    dirty_ = false;
}

// ---------------------------------------------------------------- sequences

void TweenManager::AddToSequence(const TweenId& seqId, const TweenId& childId, Placement placement,
                                 float at) {
    TweenData* s = Find(seqId);
    if (!s || s->kind != TweenKind::Sequence) return;
    if (s->started || s->nested()) {
        Debug::LogWarning(
            "Sequence: the timeline is fixed once the sequence has started or "
            "joined another one; the tween was not added");
        return;
    }
    TweenData* c = childId.manager == this ? Find(childId) : nullptr;
    if (!c) {
        Debug::LogWarning(
            "Sequence: the tween to add is no longer active (or belongs to another "
            "world); nothing was added");
        return;
    }
    if (c == s || c->nested() || c->started || ext(childId.index).delayElapsed > 0.0 ||
        c->position > 0.0) {
        Debug::LogWarning(
            "Sequence: only a top-level tween that has not started can be added; "
            "the tween was not added");
        return;
    }
    AddChild(seqId.index, childId.index, placement, at);
}

void TweenManager::AddChild(std::uint32_t seq, std::uint32_t child, Placement placement,
                            float atSeconds) {
    TweenData& s = at(seq);
    TweenData& c = at(child);
    TweenExtra& sx = ext(seq);
    TweenExtra& cx = ext(child);
    if (c.loops < 0) {
        Debug::LogWarning("Sequence: endless loops cannot be nested; the tween plays once");
        c.loops = 1;
    }
    if (c.speedBased) {
        if (c.CaptureStart(cx))
            c.duration = SpeedBasedDuration(child);
        else
            c.duration = 0.0f;
    }
    float at = placement == Placement::Append ? s.duration
               : placement == Placement::Join ? sx.lastInsertAt
                                              : ValidSeconds(atSeconds);
    sx.lastInsertAt = at;
    auto pos = std::upper_bound(sx.children.begin(), sx.children.end(), at,
                                [](float t, const SequenceEntry& e) { return t < e.at; });
    sx.children.insert(pos, SequenceEntry{child, at});
    s.duration = Mathf::Max(s.duration, at + cx.delay + static_cast<float>(c.FullDuration()));
    c.parent = seq;
    c.paused = false;
    dirty_ = true;
}

// ---------------------------------------------------------------- by target

namespace {
// A GameObject stands for its Transform too, whose tweens game code thinks of as the object's.
const void* TransformOf(const Object* target) {
    auto* go = dynamic_cast<const GameObject*>(target);
    return go ? static_cast<const Object*>(go->transform()) : nullptr;
}
}  // namespace

int TweenManager::KillTarget(const Object* target, bool complete) {
    return KillMatching(target, TransformOf(target), complete);
}

int TweenManager::KillTarget(const void* targetId, bool complete) {
    return KillMatching(targetId, nullptr, complete);
}

int TweenManager::KillMatching(const void* id, const void* alsoId, bool complete) {
    if (!id) return 0;
    int killed = 0;
    // Completing runs callbacks that may start tweens; those are left alone.
    const std::size_t count = active_.size();
    for (std::size_t r = 0; r < count; ++r) {
        std::uint32_t i = active_[r];
        TweenData& t = at(i);
        if (!t.alive() || t.nested() || t.TargetLost()) continue;
        const void* targetId = ext(i).targetId;
        if (targetId != id && (!alsoId || targetId != alsoId)) continue;
        ++killed;
        std::uint32_t gen = t.generation;
        if (complete) CompleteTween(i);
        if (Alive(i, gen)) KillTween(i, true);
    }
    return killed;
}

int TweenManager::KillAll(bool complete) {
    int killed = 0;
    const std::size_t count = active_.size();
    for (std::size_t r = 0; r < count; ++r) {
        std::uint32_t i = active_[r];
        TweenData& t = at(i);
        if (!t.alive() || t.nested()) continue;
        if (t.TargetLost()) {
            KillTween(i, false);  // as if the next update had found it: silently
            continue;
        }
        ++killed;
        std::uint32_t gen = t.generation;
        if (complete) CompleteTween(i);
        if (Alive(i, gen)) KillTween(i, true);
    }
    return killed;
}

int TweenManager::TweenCount(const Object* target) const {
    return CountMatching(target, TransformOf(target));
}

int TweenManager::TweenCount(const void* targetId) const {
    return CountMatching(targetId, nullptr);
}

int TweenManager::CountMatching(const void* id, const void* alsoId) const {
    if (!id) return 0;
    int n = 0;
    for (std::uint32_t i : active_) {
        const TweenData& t = at(i);
        if (!t.alive() || t.nested() || t.TargetLost()) continue;
        const void* targetId = ext(i).targetId;
        if (targetId == id || (alsoId && targetId == alsoId)) ++n;
    }
    return n;
}

int TweenManager::ActiveCount() const {
    int n = 0;
    for (std::uint32_t i : active_) {
        const TweenData& t = at(i);
        if (t.alive() && !t.nested() && !t.TargetLost()) ++n;
    }
    return n;
}

}  // namespace Engine
