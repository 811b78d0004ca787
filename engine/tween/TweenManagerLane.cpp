// The tween manager's lane (see TweenManager.h): tweens joining and leaving it, and the pass
// that works out a frame's values for all of its entries before the update's walk hands them
// out (in TweenManager.cpp, beside the rest of the update).
#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <cstring>

#include "engine/tween/TweenManager.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace Engine {
using namespace detail::tween_lane;
namespace {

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
    const double *end, *dur, *scale;
    double* base;
    const float *inv, *from, *to, *fromY, *toY, *fromZ, *toZ;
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

// All ones where `bit` is set in `kind`.
inline std::uint32_t KindMask(std::uint8_t kind, std::uint8_t bit) {
    return 0u - static_cast<std::uint32_t>((kind & bit) != 0);
}

// Entries [first, last): the same arithmetic as the general path's step, so both give the same
// values. First the playhead, in double, which moves ahead at once unless the step ends the
// tween.
inline void PrepareLaneRange(const LaneView& l, const double deltas[3], std::size_t first,
                             std::size_t last) {
    for (std::size_t k = first; k < last; ++k) {
        const double position = l.pos[k] + deltas[l.clock[k]] * l.scale[k];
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
                l.base[k] = static_cast<double>(count) * d;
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
__attribute__((target("avx2"))) std::size_t PrepareLaneWide(const LaneView& view,
                                                            const double deltas[3], std::size_t n) {
    // The arrays' addresses as locals: the vector stores below may alias anything, and would
    // otherwise have every address read again from `view` after each of them. The rare calls
    // out of line get `view`, so these never leave the function.
    const LaneView l = view;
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
                _mm256_add_pd(old, _mm256_mul_pd(dt, _mm256_loadu_pd(l.scale + q)));
            const __m256d d = _mm256_loadu_pd(l.dur + q);
            __m128i* const loopsAt = reinterpret_cast<__m128i*>(l.loops + q);
            const __m128i before = _mm_loadu_si128(loopsAt);
            // SplitLoop: usually all four still in the loop of their last step.
            const __m256d stay = _mm256_sub_pd(position, _mm256_loadu_pd(l.base + q));
            const __m256d inLoop =
                _mm256_and_pd(_mm256_cmp_pd(stay, _mm256_setzero_pd(), _CMP_GE_OQ),
                              _mm256_cmp_pd(stay, d, _CMP_LT_OQ));
            const int inBits = _mm256_movemask_pd(inLoop);
            const int shortOfEnd =
                _mm256_movemask_pd(_mm256_cmp_pd(position, _mm256_loadu_pd(l.end + q), _CMP_LT_OQ));
            _mm256_storeu_pd(l.prev + q, old);
            if (inBits == 0xf) [[likely]] {
                // A loop count that LoopCount keeps as it is.
                const int okBits = shortOfEnd & ~_mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(
                                                    before, _mm_set1_epi32(INT_MAX))));
                fast |= okBits << (4 * h);
                const __m256d ok = _mm256_castsi256_pd(_mm256_cmpeq_epi64(
                    _mm256_and_si256(_mm256_set1_epi64x(okBits), _mm256_setr_epi64x(1, 2, 4, 8)),
                    _mm256_setr_epi64x(1, 2, 4, 8)));
                _mm256_storeu_pd(l.pos + q, _mm256_blendv_pd(old, position, ok));
                local[h] = _mm256_cvtpd_ps(stay);
                continue;
            }
            // SplitLoop's other branch: the loop the playhead has moved into (truncating is
            // flooring, the playhead is never negative).
            const __m256d last = _mm256_cvtepi32_pd(before);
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
            _mm256_storeu_pd(l.pos + q, _mm256_blendv_pd(old, position, ok));
            // The loop count of the entries that moved on to another loop, and what it was.
            const int changed = okBits & ~inBits;
            if (changed) {
                const __m128i now = _mm256_cvttpd_epi32(loop);
                const __m128i lanes = _mm_cmpeq_epi32(
                    _mm_and_si128(_mm_set1_epi32(changed), _mm_setr_epi32(1, 2, 4, 8)),
                    _mm_setr_epi32(1, 2, 4, 8));
                __m128i* const prevAt = reinterpret_cast<__m128i*>(l.prevLoops + q);
                _mm_storeu_si128(prevAt, _mm_blendv_epi8(_mm_loadu_si128(prevAt), before, lanes));
                _mm_storeu_si128(loopsAt, _mm_blendv_epi8(before, now, lanes));
                // The new loop's start, as the scalar pass works it out.
                const __m256d wideLanes = _mm256_castsi256_pd(_mm256_cvtepi32_epi64(lanes));
                _mm256_storeu_pd(l.base + q, _mm256_blendv_pd(_mm256_loadu_pd(l.base + q),
                                                              _mm256_mul_pd(loop, d), wideLanes));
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
                SetOtherEaseValue(view, k + static_cast<std::size_t>(j), fs[j]);
            }
        }
        // A loop boundary or the end: that entry again, the long way.
        for (int rest = ~fast & 0xff; rest != 0; rest &= rest - 1) {
            const std::size_t j = k + static_cast<std::size_t>(__builtin_ctz(rest));
            PrepareLaneRange(view, deltas, j, j + 1);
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
    laneBase_.push_back(static_cast<double>(t.completedLoops) * static_cast<double>(t.duration));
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
        std::memcpy(c.bytes, t.setter.storage(), sizeof(void*));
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
        std::memcpy(t.setter.storage(), laneCall_[k].bytes, sizeof(void*));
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
        lanePos_.data(),   laneEnd_.data(),       laneDur_.data(),   laneScale_.data(),
        laneBase_.data(),  laneInv_.data(),       laneFrom_.data(),  laneTo_.data(),
        laneFromY_.data(), laneToY_.data(),       laneFromZ_.data(), laneToZ_.data(),
        laneLoops_.data(), laneClock_.data(),     laneKind_.data(),  laneEase_.data(),
        lanePrev_.data(),  lanePrevLoops_.data(), laneFlags_.data(), laneLocal_.data(),
        laneExtra_.data(), laneBack_.data(),      laneValue_.data(), laneValueY_.data(),
        laneValueZ_.data()};
    std::size_t done = 0;
#if BRISK_LANE_WIDE
    if (WideLaneSupported()) done = PrepareLaneWide(lane, deltas, n);
#endif
    PrepareLaneRange(lane, deltas, done, n);
}

}  // namespace Engine
