/*
 * Sums the pushes that a padded list of member positions exerts on one walker, using whichever
 * vector width the processor supports. The scalar path tests and adds member by member, while the
 * vector paths first compact the neighbours' differences and squared distances into the list's
 * scratch, then divide and add them in groups of sixteen. A list goes through Clear, Push and Pad
 * before a kernel reads it, because the vector loads run past the last member. The distance bounds
 * and the kernel choice are worked out once during static initialisation and shared by all later
 * calls.
 */
#include "game/gameplay/monster/CrowdSeparation.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "game/gameplay/monster/MonsterMovementSystem.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
// Left undefined on other processors, where the #if tests below read it as 0 and only the scalar
// path is built.
#define VANTOR_X86_KERNELS 1
#endif

namespace Vantor::Monster {

namespace {

// The smallest non-negative float whose square root is at least `distance`: below it, and only below
// it, the root is smaller. Square roots round correctly and never decrease, so this is exact.
float FirstSqReaching(float distance) {
    // Non-negative floats sort in the same order as their bit patterns, so the search bisects the
    // patterns as plain integers from zero to infinity, in about 31 steps.
    uint32_t low = 0, high = std::bit_cast<uint32_t>(std::numeric_limits<float>::infinity());
    while (low < high) {
        const uint32_t mid = low + (high - low) / 2;
        // Patterns below low have roots under the distance, and the root at high reaches it;
        // infinity satisfies that at the start. The loop ends when the two meet.
        if (std::sqrt(std::bit_cast<float>(mid)) >= distance)
            high = mid;
        else
            low = mid + 1;
    }
    return std::bit_cast<float>(low);
}

// Members pushing have sqrt(s) < radius, i.e. s < OUTER_SQ, and sqrt(s) > cut-off, i.e. s >= INNER_SQ.
const float OUTER_SQ = FirstSqReaching(MonsterMovementSystem::AVOIDANCE_RADIUS);
// The cut-off test is strict, so the search looks for the next float above it: a root greater than
// the cut-off is a root at least that float. With a cut-off of zero or more this bound is above
// zero, which keeps zero distances out of the divisions.
const float INNER_SQ = FirstSqReaching(std::nextafter(MonsterMovementSystem::AVOIDANCE_MIN_DISTANCE, 1.0f));

// The padding sits so far away that it is nobody's neighbour.
constexpr float FAR_AWAY = std::numeric_limits<float>::infinity();

// Reads just the first Count members, so unlike the vector kernels it doesn't depend on the
// padding or the scratch. Sum deals the pushes to lanes by how many came before, the order the
// vector kernels reproduce.
void AccumulateScalar(const Ecs::float3& p, CrowdSeparation::List& list, Ecs::float3& sum, int& count) {
    CrowdSeparation::Sum lanes;
    for (int k = 0; k < list.Count; ++k) {
        const Ecs::float3 away(p.x - list.X[size_t(k)], p.y - list.Y[size_t(k)], p.z - list.Z[size_t(k)]);
        const float sq = away.x * away.x + away.y * away.y + away.z * away.z;
        if (CrowdSeparation::IsNeighbourSq(sq)) lanes.Add(away / std::sqrt(sq));
    }
    sum = lanes.Total();
    count = lanes.Count;
}

#if VANTOR_X86_KERNELS

// Where a kernel compacts the kept members' differences and squared distances.
struct Kept {
    // Borrowed pointers into the list's scratch vectors, good only until one of those is resized.
    float *X, *Y, *Z, *Sq;
};
Kept KeptOf(CrowdSeparation::List& list) {
    return {list.KeptX.data(), list.KeptY.data(), list.KeptZ.data(), list.KeptSq.data()};
}

// Pads the kept pushes to whole groups of LANES with pushes that add nothing: (0, 0, 0) at distance 1.
void PadKept(CrowdSeparation::List& list, int kept) {
    // Overwrites what compaction left after the last kept entry, which the final group would
    // otherwise add. With 21 kept, entries 21 to 36 are filled and the sums read 0 to 31. The
    // distance of 1 avoids 0 / 0, and adding +0 changes no bits because lanes that start at +0
    // don't become -0.
    for (int k = kept; k < kept + CrowdSeparation::LANES; ++k) {
        list.KeptX[size_t(k)] = list.KeptY[size_t(k)] = list.KeptZ[size_t(k)] = 0.0f;
        list.KeptSq[size_t(k)] = 1.0f;
    }
}

// The lanes' tree on four vectors of four lanes (0-3, 4-7, 8-11, 12-15).
float Tree(__m128 a0, __m128 a1, __m128 a2, __m128 a3) {
    const __m128 four = _mm_add_ps(_mm_add_ps(a0, a2), _mm_add_ps(a1, a3));  // (i + i+8) + (i+4 + i+12)
    // The high pair moves down onto the low pair; the upper two lanes of the result are leftovers
    // that the last line ignores.
    const __m128 two = _mm_add_ps(four, _mm_movehl_ps(four, four));          // i + i+2
    return _mm_cvtss_f32(_mm_add_ss(two, _mm_shuffle_ps(two, two, 1)));      // 0 + 1
}

// Works in two passes because a push's lane depends on how many neighbours precede it, not on its
// place in the list. Compacting first makes that number the index in the scratch, so the second
// pass can add whole vectors.
void AccumulateSse2(const Ecs::float3& p, CrowdSeparation::List& list, Ecs::float3& sum, int& count) {
    const __m128 px = _mm_set1_ps(p.x), py = _mm_set1_ps(p.y), pz = _mm_set1_ps(p.z);
    const __m128 outer = _mm_set1_ps(OUTER_SQ), inner = _mm_set1_ps(INNER_SQ);
    auto [kx, ky, kz, ks] = KeptOf(list);
    int kept = 0;
    // The last load may pass the end: with 5 members, the second one reads entries 4 to 7, of
    // which three are padding.
    for (int k = 0; k < list.Count; k += 4) {
        const __m128 ax = _mm_sub_ps(px, _mm_loadu_ps(list.X.data() + k));
        const __m128 ay = _mm_sub_ps(py, _mm_loadu_ps(list.Y.data() + k));
        const __m128 az = _mm_sub_ps(pz, _mm_loadu_ps(list.Z.data() + k));
        const __m128 sq = _mm_add_ps(_mm_add_ps(_mm_mul_ps(ax, ax), _mm_mul_ps(ay, ay)), _mm_mul_ps(az, az));
        // Padding gives an infinite or NaN squared distance, and both fail the ordered comparison
        // with the outer bound, so kept never exceeds Count.
        const int mask = _mm_movemask_ps(_mm_and_ps(_mm_cmplt_ps(sq, outer), _mm_cmpge_ps(sq, inner)));
        if (mask == 0) continue;
        alignas(16) float x[4], y[4], z[4], s[4];
        _mm_store_ps(x, ax);
        _mm_store_ps(y, ay);
        _mm_store_ps(z, az);
        _mm_store_ps(s, sq);
        // Each lane is written at the current end, but the end advances only for a set mask bit,
        // so a rejected lane is overwritten by the next write. With mask 1010 in binary, lanes 1
        // and 3 remain, in that order, and kept grows by 2.
        for (int lane = 0; lane < 4; ++lane) {
            kx[kept] = x[lane];
            ky[kept] = y[lane];
            kz[kept] = z[lane];
            ks[kept] = s[lane];
            kept += (mask >> lane) & 1;
        }
    }
    PadKept(list, kept);
    __m128 sx[4], sy[4], sz[4];
    for (int i = 0; i < 4; ++i) sx[i] = sy[i] = sz[i] = _mm_setzero_ps();
    for (int k = 0; k < kept; k += CrowdSeparation::LANES)
        for (int i = 0; i < 4; ++i) {
            // Entry k + 4 * i + j belongs to lane 4 * i + j, since k is a multiple of 16; this
            // matches Count % LANES in the scalar sum.
            const int at = k + 4 * i;
            const __m128 r = _mm_sqrt_ps(_mm_loadu_ps(ks + at));
            sx[i] = _mm_add_ps(sx[i], _mm_div_ps(_mm_loadu_ps(kx + at), r));
            sy[i] = _mm_add_ps(sy[i], _mm_div_ps(_mm_loadu_ps(ky + at), r));
            sz[i] = _mm_add_ps(sz[i], _mm_div_ps(_mm_loadu_ps(kz + at), r));
        }
    sum = Ecs::float3(Tree(sx[0], sx[1], sx[2], sx[3]), Tree(sy[0], sy[1], sy[2], sy[3]),
                      Tree(sz[0], sz[1], sz[2], sz[3]));
    count = kept;
}

// Compaction for eight lanes: entry m lists the lanes set in mask m, lowest first.
struct Compaction {
    // Mask 38 (bits 1, 2 and 5) gives the row 1, 2, 5, 0, 0, 0, 0, 0. The filler zeros are valid
    // lane numbers whose copies land past the kept entries. Rows are 32 bytes each, so aligning
    // the table also aligns each row for the aligned load.
    alignas(32) int32_t Lanes[256][8];
    Compaction() {
        for (int m = 0; m < 256; ++m) {
            int n = 0;
            for (int lane = 0; lane < 8; ++lane)
                if ((m >> lane) & 1) Lanes[m][n++] = lane;
            for (; n < 8; ++n) Lanes[m][n] = 0;
        }
    }
};
const Compaction COMPACTION;

// The target attribute permits AVX2 instructions in this function alone, so it may run only where
// the processor has them. Once the halves are added, the first level of the tree is done, and the
// zero vectors passed to Tree stand in for it.
__attribute__((target("avx2"))) float Tree8(__m256 low, __m256 high) {
    const __m256 eight = _mm256_add_ps(low, high);  // i + i+8
    return Tree(_mm256_castps256_ps128(eight), _mm256_extractf128_ps(eight, 1), _mm_setzero_ps(),
                _mm_setzero_ps());
}

__attribute__((target("avx2"))) void AccumulateAvx2(const Ecs::float3& p, CrowdSeparation::List& list,
                                                    Ecs::float3& sum, int& count) {
    const __m256 px = _mm256_set1_ps(p.x), py = _mm256_set1_ps(p.y), pz = _mm256_set1_ps(p.z);
    const __m256 outer = _mm256_set1_ps(OUTER_SQ), inner = _mm256_set1_ps(INNER_SQ);
    auto [kx, ky, kz, ks] = KeptOf(list);
    int kept = 0;
    // On a level list every member's z difference is the same: worked out once, never compacted.
    const bool level = list.Level;
    const __m256 levelZ = _mm256_sub_ps(pz, _mm256_set1_ps(list.LevelZ));
    for (int k = 0; k < list.Count; k += 8) {
        const __m256 ax = _mm256_sub_ps(px, _mm256_loadu_ps(list.X.data() + k));
        const __m256 ay = _mm256_sub_ps(py, _mm256_loadu_ps(list.Y.data() + k));
        // On a level list the padding also gets the ordinary z difference, but its infinite x and
        // y still reject it.
        const __m256 az = level ? levelZ : _mm256_sub_ps(pz, _mm256_loadu_ps(list.Z.data() + k));
        const __m256 sq =
            _mm256_add_ps(_mm256_add_ps(_mm256_mul_ps(ax, ax), _mm256_mul_ps(ay, ay)), _mm256_mul_ps(az, az));
        const int mask = _mm256_movemask_ps(
            _mm256_and_ps(_mm256_cmp_ps(sq, outer, _CMP_LT_OQ), _mm256_cmp_ps(sq, inner, _CMP_GE_OQ)));
        if (mask == 0) continue;
        const __m256i lanes = _mm256_load_si256(reinterpret_cast<const __m256i*>(COMPACTION.Lanes[mask]));
        // Stores all eight lanes though only the first few count. As kept is at most k, the write
        // ends by k + 8, inside the scratch's padding; the next store or PadKept replaces the
        // tail.
        _mm256_storeu_ps(kx + kept, _mm256_permutevar8x32_ps(ax, lanes));
        _mm256_storeu_ps(ky + kept, _mm256_permutevar8x32_ps(ay, lanes));
        // All lanes of a level difference are equal, so they need no permuting.
        _mm256_storeu_ps(kz + kept, level ? az : _mm256_permutevar8x32_ps(az, lanes));
        _mm256_storeu_ps(ks + kept, _mm256_permutevar8x32_ps(sq, lanes));
        kept += std::popcount(unsigned(mask));
    }
    PadKept(list, kept);
    __m256 sx[2], sy[2], sz[2];
    for (int i = 0; i < 2; ++i) sx[i] = sy[i] = sz[i] = _mm256_setzero_ps();
    for (int k = 0; k < kept; k += CrowdSeparation::LANES)
        for (int i = 0; i < 2; ++i) {
            const int at = k + 8 * i;
            const __m256 r = _mm256_sqrt_ps(_mm256_loadu_ps(ks + at));
            sx[i] = _mm256_add_ps(sx[i], _mm256_div_ps(_mm256_loadu_ps(kx + at), r));
            sy[i] = _mm256_add_ps(sy[i], _mm256_div_ps(_mm256_loadu_ps(ky + at), r));
            // The comparison below counts NaN as unequal to zero, so a row holding NaN still goes
            // through the division.
            const __m256 z = _mm256_loadu_ps(kz + at);
            // Level crowds: 0 / r is 0 with the sign of 0, so a row of zeros needs no division.
            const bool zeros = _mm256_movemask_ps(_mm256_cmp_ps(z, _mm256_setzero_ps(), _CMP_NEQ_UQ)) == 0;
            sz[i] = _mm256_add_ps(sz[i], zeros ? z : _mm256_div_ps(z, r));
        }
    sum = Ecs::float3(Tree8(sx[0], sx[1]), Tree8(sy[0], sy[1]), Tree8(sz[0], sz[1]));
    count = kept;
}

// GCC 12 takes the "undefined" vectors inside its own AVX-512 intrinsics for uninitialised reads.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuninitialized"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

__attribute__((target("avx512f"))) float Tree16(__m512 all) {
    // The upper half is extracted as four doubles because that form belongs to AVX-512F, the one
    // feature Supported checks; the eight-float form needs AVX-512DQ.
    const __m256 eight = _mm256_add_ps(_mm512_castps512_ps256(all),
                                       _mm256_castpd_ps(_mm512_extractf64x4_pd(_mm512_castps_pd(all), 1)));
    return Tree(_mm256_castps256_ps128(eight), _mm256_extractf128_ps(eight, 1), _mm_setzero_ps(),
                _mm_setzero_ps());
}

// Same two passes as the narrower kernels, but one register holds all sixteen lanes, so each group
// takes a single add per axis.
__attribute__((target("avx512f"))) void AccumulateAvx512(const Ecs::float3& p, CrowdSeparation::List& list,
                                                         Ecs::float3& sum, int& count) {
    const __m512 px = _mm512_set1_ps(p.x), py = _mm512_set1_ps(p.y), pz = _mm512_set1_ps(p.z);
    const __m512 outer = _mm512_set1_ps(OUTER_SQ), inner = _mm512_set1_ps(INNER_SQ);
    auto [kx, ky, kz, ks] = KeptOf(list);
    int kept = 0;
    // On a level list every member's z difference is the same: worked out once, never compacted.
    const bool level = list.Level;
    const __m512 levelZ = _mm512_sub_ps(pz, _mm512_set1_ps(list.LevelZ));
    for (int k = 0; k < list.Count; k += 16) {
        const __m512 ax = _mm512_sub_ps(px, _mm512_loadu_ps(list.X.data() + k));
        const __m512 ay = _mm512_sub_ps(py, _mm512_loadu_ps(list.Y.data() + k));
        const __m512 az = level ? levelZ : _mm512_sub_ps(pz, _mm512_loadu_ps(list.Z.data() + k));
        // Products and sums with their rounding spelled out: the compiler may not fuse them (AVX-512 has
        // fused multiply-adds, and C++ lets a compiler contract a * b + c into one unless told not to).
        constexpr int NEAREST = _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC;
        const __m512 sq =
            _mm512_add_round_ps(_mm512_add_round_ps(_mm512_mul_round_ps(ax, ax, NEAREST),
                                                    _mm512_mul_round_ps(ay, ay, NEAREST), NEAREST),
                                _mm512_mul_round_ps(az, az, NEAREST), NEAREST);
        const __mmask16 mask =
            _mm512_cmp_ps_mask(sq, outer, _CMP_LT_OQ) & _mm512_cmp_ps_mask(sq, inner, _CMP_GE_OQ);
        if (mask == 0) continue;
        // Moves the lanes set in the mask to the front in order and zeroes the rest. The full
        // store ends by k + 16 at most, which the sixteen entries of padding cover.
        _mm512_storeu_ps(kx + kept, _mm512_maskz_compress_ps(mask, ax));
        _mm512_storeu_ps(ky + kept, _mm512_maskz_compress_ps(mask, ay));
        _mm512_storeu_ps(kz + kept, level ? az : _mm512_maskz_compress_ps(mask, az));
        _mm512_storeu_ps(ks + kept, _mm512_maskz_compress_ps(mask, sq));
        kept += std::popcount(unsigned(mask));
    }
    PadKept(list, kept);
    __m512 sx = _mm512_setzero_ps(), sy = _mm512_setzero_ps(), sz = _mm512_setzero_ps();
    for (int k = 0; k < kept; k += CrowdSeparation::LANES) {
        const __m512 r = _mm512_sqrt_ps(_mm512_loadu_ps(ks + k));
        sx = _mm512_add_ps(sx, _mm512_div_ps(_mm512_loadu_ps(kx + k), r));
        sy = _mm512_add_ps(sy, _mm512_div_ps(_mm512_loadu_ps(ky + k), r));
        const __m512 z = _mm512_loadu_ps(kz + k);
        // As in the eight-lane kernel: a row of zeros divides to itself.
        const bool zeros = _mm512_cmp_ps_mask(z, _mm512_setzero_ps(), _CMP_NEQ_UQ) == 0;
        sz = _mm512_add_ps(sz, zeros ? z : _mm512_div_ps(z, r));
    }
    sum = Ecs::float3(Tree16(sx), Tree16(sy), Tree16(sz));
    count = kept;
}

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

#endif

// Tries the widest first. Where the vector kernels aren't built, Supported refuses them all and
// Scalar is left.
CrowdSeparation::Kernel WidestKernel() {
    if (CrowdSeparation::Supported(CrowdSeparation::Kernel::Avx512)) return CrowdSeparation::Kernel::Avx512;
    if (CrowdSeparation::Supported(CrowdSeparation::Kernel::Avx2)) return CrowdSeparation::Kernel::Avx2;
    if (CrowdSeparation::Supported(CrowdSeparation::Kernel::Sse2)) return CrowdSeparation::Kernel::Sse2;
    return CrowdSeparation::Kernel::Scalar;
}

const CrowdSeparation::Kernel WIDEST = WidestKernel();

}  // namespace

// Float addition isn't associative, so this grouping must stay in step with Tree, Tree8 and
// Tree16. Lane 0, for example, meets 8, then the sum of 4 and 12, then the sum of 2, 10, 6 and 14,
// and last the odd lanes.
Ecs::float3 CrowdSeparation::Sum::Total() const {
    auto tree = [](const float* lane) {
        float eight[8], four[4];
        for (int i = 0; i < 8; ++i) eight[i] = lane[i] + lane[i + 8];
        for (int i = 0; i < 4; ++i) four[i] = eight[i] + eight[i + 4];
        const float two[2] = {four[0] + four[2], four[1] + four[3]};
        return two[0] + two[1];
    };
    return Ecs::float3(tree(X), tree(Y), tree(Z));
}

void CrowdSeparation::List::Reserve(int members) {
    const size_t size = size_t(members + PADDING);
    // Positions only get capacity, since Push appends to them and Count must match their length
    // until Pad. The scratch is written through raw pointers, so it needs real size as well.
    for (auto* v : {&X, &Y, &Z, &KeptX, &KeptY, &KeptZ, &KeptSq}) v->reserve(size);
    // The kept pushes are written whole vectors at a time, anywhere up to the padding.
    for (auto* v : {&KeptX, &KeptY, &KeptZ, &KeptSq})
        if (v->size() < size) v->resize(size);
}

// Also drops the padding from the last Pad; without this, Push would append behind it while Count
// pointed into it. Level and LevelZ stay stale until the next Pad.
void CrowdSeparation::List::Clear() {
    X.clear();
    Y.clear();
    Z.clear();
    Count = 0;
}

void CrowdSeparation::List::Pad() {
    // An empty list isn't level, and a list of one member is.
    Level = Count > 0;
    LevelZ = Count > 0 ? Z[0] : 0.0f;
    // Bitwise equal: a level list's z differences are one value, whatever its sign of zero.
    const uint32_t levelBits = std::bit_cast<uint32_t>(LevelZ);
    // Stops at the first height that differs. Heights of +0 and -0 compare equal as floats but
    // differ in bits, so they make the list not level.
    for (int k = 1; k < Count && Level; ++k) Level = std::bit_cast<uint32_t>(Z[size_t(k)]) == levelBits;
    const size_t size = size_t(Count + PADDING);
    // Growing from Count leaves the members alone and adds sixteen far entries, enough for the
    // widest load starting at the last member.
    X.resize(size, FAR_AWAY);
    Y.resize(size, FAR_AWAY);
    Z.resize(size, FAR_AWAY);
    for (auto* v : {&KeptX, &KeptY, &KeptZ, &KeptSq})
        if (v->size() < size) v->resize(size);
}

// A NaN distance fails both comparisons and isn't a neighbour. The lower bound is inclusive
// because INNER_SQ is itself the first square whose root passes the cut-off.
bool CrowdSeparation::IsNeighbourSq(float distanceSq) {
    return distanceSq < OUTER_SQ && distanceSq >= INNER_SQ;
}

bool CrowdSeparation::Supported(Kernel kernel) {
#if VANTOR_X86_KERNELS
    __builtin_cpu_init();  // may run before the library's own initialisation (from a static's initialiser)
#endif
    switch (kernel) {
        case Kernel::Scalar:
            return true;
#if VANTOR_X86_KERNELS
        case Kernel::Sse2:
            return __builtin_cpu_supports("sse2");
        case Kernel::Avx2:
            return __builtin_cpu_supports("avx2");
        case Kernel::Avx512:
            return __builtin_cpu_supports("avx512f");
#endif
        default:
            return false;
    }
}

// The list isn't const because the vector kernels write its scratch, so concurrent calls each need
// a list of their own.
void CrowdSeparation::Accumulate(const Ecs::float3& p, List& list, Ecs::float3& sum, int& count) {
    AccumulateWith(WIDEST, p, list, sum, count);
}

// Both outputs are overwritten, not added to; a list without neighbours gives a zero sum and a
// count of 0.
void CrowdSeparation::AccumulateWith(Kernel kernel, const Ecs::float3& p, List& list, Ecs::float3& sum,
                                     int& count) {
    switch (kernel) {
#if VANTOR_X86_KERNELS
        case Kernel::Sse2:
            AccumulateSse2(p, list, sum, count);
            return;
        case Kernel::Avx2:
            AccumulateAvx2(p, list, sum, count);
            return;
        case Kernel::Avx512:
            AccumulateAvx512(p, list, sum, count);
            return;
#endif
        default:
            AccumulateScalar(p, list, sum, count);
            return;
    }
}

}  // namespace Vantor::Monster
