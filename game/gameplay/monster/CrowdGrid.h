#pragma once
// CrowdGrid: a uniform grid over a snapshot of points in the xy plane, rebuilt every frame, that finds the
// nearest point and the points in a box without scanning the whole snapshot. Its answers are those of a
// scan in snapshot order: Nearest keeps the lowest index among equal distances, and box queries hand back
// indices in ascending order, so sums over them add up in snapshot order. Points that are not finite are
// left out (no distance to them is ever below a finite bound). Buffers keep their capacity between builds.
#include <cfloat>
#include <cmath>
#include <vector>

#include "ecs/Math.h"

namespace Vantor::Monster {

class CrowdGrid {
public:
    // The squared distance the nearest search compares, as a scan computes it.
    static float DistanceSq(const Ecs::float3& a, const Ecs::float3& b) {
        float dx = b.x - a.x, dy = b.y - a.y, dz = b.z - a.z;
        return dx * dx + dy * dy + dz * dz;
    }
    static bool IsFinite(const Ecs::float3& p) {
        return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
    }

    // Rebuilds over `count` points read by `position(i)`; cells are at least `minCell` wide.
    template <typename GetPosition>
    void Build(int count, float minCell, GetPosition&& position) {
        _points.resize(size_t(count));
        for (int i = 0; i < count; ++i) _points[size_t(i)] = position(i);
        Layout(minCell);
    }

    int Count() const { return int(_points.size()); }
    const Ecs::float3& Point(int i) const { return _points[size_t(i)]; }

    // Index of the point with the smallest DistanceSq from p (below FLT_MAX), the lowest index on ties;
    // -1 when there is none.
    int Nearest(const Ecs::float3& p) const;
    // The indices of every point whose cell meets the square of half width `halfWidth` around p, in
    // ascending order, into `out` (cleared first). A superset of the points within that square.
    void Near(const Ecs::float3& p, float halfWidth, std::vector<int>& out) const;
    // Calls fn(index) for every point whose cell meets that square, in no particular order.
    template <typename F>
    void ForEachNear(const Ecs::float3& p, float halfWidth, F&& fn) const;

    // A point as the cells hold it: its index and its coordinates.
    struct Item {
        int Index;
        float X, Y, Z;
    };
    // Lists kept between calls of AroundCell, so that merging allocates nothing once they have grown.
    struct MergeScratch {
        std::vector<Item> Other;
        std::vector<int> Ends, OtherEnds;
    };
    int CellCount() const { return _nx * _ny; }
    // The cell holding p (points beyond the grid go to its nearest edge cell); -1 for a point that is not
    // finite or an empty grid.
    int CellIndexOf(const Ecs::float3& p) const;
    // How many cells each side of a point's cell hold every point closer than `distance` to it on x and y.
    int ReachInCells(float distance) const;
    // The number of points in the square of cells within `reach` cells of `cell`.
    int CountAround(int cell, int reach) const;
    // The points in that square of cells by ascending index, into `out`: each cell's points are already in
    // order, so the cells' lists are merged rather than sorted.
    void AroundCell(int cell, int reach, std::vector<Item>& out, MergeScratch& scratch) const;

private:
    void Layout(float minCell);
    // Cell column/row of a coordinate; may lie outside the grid.
    double CellOf(double v, double origin) const { return std::floor((v - origin) / _cell); }
    int NearestByScan(const Ecs::float3& p) const;
    // The cells meeting the square of half width `halfWidth` around p (a finite p and width); false when
    // none does.
    bool CellRange(const Ecs::float3& p, float halfWidth, int& x0, int& x1, int& y0, int& y1) const;

    std::vector<Ecs::float3> _points;
    std::vector<int> _cellStart;   // first item of each cell; one more entry than cells
    std::vector<int> _items;       // point indices by cell, ascending within a cell
    std::vector<Item> _cellItems;  // the same points with their coordinates
    std::vector<int> _cellOfPoint;
    std::vector<int> _scratchStarts;
    double _minX = 0.0, _minY = 0.0, _cell = 1.0;
    int _nx = 0, _ny = 0;
};

template <typename F>
void CrowdGrid::ForEachNear(const Ecs::float3& p, float halfWidth, F&& fn) const {
    int x0, x1, y0, y1;
    if (!CellRange(p, halfWidth, x0, x1, y0, y1)) return;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const int c = y * _nx + x;
            for (int k = _cellStart[size_t(c)]; k < _cellStart[size_t(c) + 1]; ++k) fn(_items[size_t(k)]);
        }
}

}  // namespace Vantor::Monster
