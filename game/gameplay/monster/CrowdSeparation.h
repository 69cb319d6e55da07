#pragma once
// CrowdSeparation: the separation sum of a walker at p over a list of member positions. Every member q
// closer than the avoidance radius and farther than the cut-off pushes with (p - q) / |p - q|; the pushes,
// in list order, are dealt round-robin into LANES partial sums, which are then added in a fixed tree
// (lane i with lane i + 8, then i + 4, i + 2, i + 1). A scan over the snapshots and a search through the
// crowd grid both sum this way, so their sums agree to the bit, and the wide kernels add a whole vector
// of pushes at a time instead of one long chain of float adds. Each kernel width gives the same bits: the
// same operations in the same order (square roots and divisions round correctly in every width, and no
// kernel fuses a multiply with an add).
#include <vector>

#include "ecs/Math.h"

namespace Vantor::Monster {

class CrowdSeparation {
public:
    static constexpr int LANES = 16;
    // The list must be readable this far beyond its end (kernels load whole vectors; Pad fills it).
    static constexpr int PADDING = LANES;

    enum class Kernel { Scalar, Sse2, Avx2, Avx512 };

    // The running sum in lane order, as a scan adds the pushes one by one.
    struct Sum {
        float X[LANES] = {}, Y[LANES] = {}, Z[LANES] = {};
        int Count = 0;
        void Add(const Ecs::float3& push) {
            const int lane = Count % LANES;
            X[lane] += push.x;
            Y[lane] += push.y;
            Z[lane] += push.z;
            ++Count;
        }
        Ecs::float3 Total() const;
    };

    // A list of member positions by coordinate, padded for the kernels, with the scratch they compact the
    // neighbours into. Reserve it to the longest list it will hold and it never allocates again.
    struct List {
        std::vector<float> X, Y, Z;
        std::vector<float> KeptX, KeptY, KeptZ, KeptSq;
        int Count = 0;
        // Whether every member stands at the same height, LevelZ (set by Pad).
        bool Level = false;
        float LevelZ = 0.0f;
        void Reserve(int members);
        // Empties the list; then Push each member and Pad.
        void Clear();
        void Push(const Ecs::float3& q) {
            X.push_back(q.x);
            Y.push_back(q.y);
            Z.push_back(q.z);
            ++Count;
        }
        // Fills the padding with members that are nobody's neighbour, and tells whether the list is level.
        void Pad();
    };

    // Whether a member at squared distance `distanceSq` (x, y and z, summed in that order) pushes: the same
    // answer as the radius and cut-off tests on the correctly rounded square root, without taking it.
    static bool IsNeighbourSq(float distanceSq);

    // Leaves in `sum` the lanes' total of the pushes of the list's members on a walker at p, and in `count`
    // their number, with the widest kernel this processor runs.
    static void Accumulate(const Ecs::float3& p, List& list, Ecs::float3& sum, int& count);
    // The same with a chosen kernel (one Supported here).
    static void AccumulateWith(Kernel kernel, const Ecs::float3& p, List& list, Ecs::float3& sum, int& count);
    static bool Supported(Kernel kernel);
};

}  // namespace Vantor::Monster
