#pragma once
// CrowdGrid: a uniform grid over a snapshot of points in the xy plane, rebuilt every frame, that finds the
// nearest point and the points in a box without scanning the whole snapshot. Its answers are those of a
// scan in snapshot order: Nearest keeps the lowest index among equal distances, and box queries hand back
// indices in ascending order, so sums over them add up in snapshot order. Points that are not finite are
// left out (no distance to them is ever below a finite bound). Buffers keep their capacity between builds.
#include <cfloat>
#include <cmath>
#include <span>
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
    // For every row of the cells that meet that square, calls fn(begin, cellEnds): the row's items are
    // [begin, cellEnds.back()) in cell order, cell by cell, each cell ending at the next entry of cellEnds.
    template <typename F>
    void ForEachRowNear(const Ecs::float3& p, float halfWidth, F&& fn) const;

    // The points in cell order: item k is point ItemIndex(k) at (ItemX(k), ItemY(k), ItemZ(k)).
    int ItemIndex(int k) const { return _items[size_t(k)]; }
    const float* ItemX() const { return _itemX.data(); }
    const float* ItemY() const { return _itemY.data(); }
    const float* ItemZ() const { return _itemZ.data(); }

private:
    void Layout(float minCell);
    // Cell column/row of a coordinate; may lie outside the grid.
    double CellOf(double v, double origin) const { return std::floor((v - origin) / _cell); }
    int NearestByScan(const Ecs::float3& p) const;
    // The cells meeting the square of half width `halfWidth` around p (a finite p and width); false when
    // none does.
    bool CellRange(const Ecs::float3& p, float halfWidth, int& x0, int& x1, int& y0, int& y1) const;

    std::vector<Ecs::float3> _points;
    std::vector<int> _cellStart;  // first item of each cell; one more entry than cells
    std::vector<int> _items;      // point indices by cell, ascending within a cell
    std::vector<float> _itemX, _itemY, _itemZ;  // coordinates of the items, in the same order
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

template <typename F>
void CrowdGrid::ForEachRowNear(const Ecs::float3& p, float halfWidth, F&& fn) const {
    int x0, x1, y0, y1;
    if (!CellRange(p, halfWidth, x0, x1, y0, y1)) return;
    for (int y = y0; y <= y1; ++y) {
        const size_t first = size_t(y * _nx + x0);
        fn(_cellStart[first], std::span<const int>(_cellStart.data() + first + 1, size_t(x1 - x0 + 1)));
    }
}

}  // namespace Vantor::Monster
