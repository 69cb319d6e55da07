#include "game/gameplay/monster/CrowdGrid.h"

#include <algorithm>

namespace Vantor::Monster {

namespace {

// Seekers farther than this many cells from the grid are answered by a plain scan.
constexpr double FAR_CELLS = 1.0e6;
// Bounds derived from cell edges are shrunk by this fraction before they prune, so that rounding in the
// float distances can never make a pruned point win or tie.
constexpr double BOUND_MARGIN = 1.0e-5;
// Reaches in cells are widened by this fraction, far beyond the rounding of a cell's coordinates.
constexpr double REACH_MARGIN = 1.0e-6;

// Lists of points up to this long are sorted by insertion rather than merged.
constexpr size_t SMALL_LIST = 48;

// Merges neighbouring pairs of the ascending runs of `from` (ending at `ends`) into `to`, halving the runs.
void MergeRuns(const std::vector<CrowdGrid::Item>& from, const std::vector<int>& ends,
               std::vector<CrowdGrid::Item>& to, std::vector<int>& toEnds) {
    toEnds.clear();
    int begin = 0;
    for (size_t r = 0; r < ends.size(); r += 2) {
        if (r + 1 == ends.size()) {
            std::copy(from.begin() + begin, from.begin() + ends[r], to.begin() + begin);
            toEnds.push_back(ends[r]);
            break;
        }
        const CrowdGrid::Item* a = from.data() + begin;
        const CrowdGrid::Item* aEnd = from.data() + ends[r];
        const CrowdGrid::Item* b = aEnd;
        const CrowdGrid::Item* bEnd = from.data() + ends[r + 1];
        CrowdGrid::Item* out = to.data() + begin;
        while (a != aEnd && b != bEnd) {
            const bool takeB = b->Index < a->Index;
            *out++ = takeB ? *b : *a;
            b += takeB;
            a += !takeB;
        }
        out = std::copy(a, aEnd, out);
        std::copy(b, bEnd, out);
        toEnds.push_back(ends[r + 1]);
        begin = ends[r + 1];
    }
}

}  // namespace

void CrowdGrid::Layout(float minCell) {
    const int count = int(_points.size());
    double minX = DBL_MAX, minY = DBL_MAX, maxX = -DBL_MAX, maxY = -DBL_MAX;
    int finite = 0;
    for (const auto& p : _points) {
        if (!IsFinite(p)) continue;
        ++finite;
        minX = std::min(minX, double(p.x));
        minY = std::min(minY, double(p.y));
        maxX = std::max(maxX, double(p.x));
        maxY = std::max(maxY, double(p.y));
    }
    if (finite == 0) {
        minX = minY = maxX = maxY = 0.0;
    }
    double width = maxX - minX, height = maxY - minY;
    double cell = std::max(double(minCell), std::sqrt(width * height / std::max(finite, 1)));
    if (!(cell > 0.0)) cell = 1.0;
    const double maxCells = 4.0 * finite + 64.0;
    while ((width / cell + 1.0) * (height / cell + 1.0) > maxCells) cell *= 2.0;
    _minX = minX;
    _minY = minY;
    _cell = cell;
    _nx = int(width / cell) + 1;
    _ny = int(height / cell) + 1;

    // Counting sort of the points into cells; filling in index order keeps each cell ascending.
    const size_t cells = size_t(_nx) * size_t(_ny);
    // Resized rather than assigned: a grid whose number of cells creeps up grows its lists geometrically
    // instead of at every build.
    _cellStart.resize(cells + 1);
    std::fill(_cellStart.begin(), _cellStart.end(), 0);
    _cellOfPoint.resize(size_t(count));
    for (int i = 0; i < count; ++i) {
        const auto& p = _points[size_t(i)];
        if (!IsFinite(p)) {
            _cellOfPoint[size_t(i)] = -1;
            continue;
        }
        int cx = std::clamp(int(CellOf(p.x, _minX)), 0, _nx - 1);
        int cy = std::clamp(int(CellOf(p.y, _minY)), 0, _ny - 1);
        int c = cy * _nx + cx;
        _cellOfPoint[size_t(i)] = c;
        ++_cellStart[size_t(c) + 1];
    }
    for (size_t c = 0; c < cells; ++c) _cellStart[c + 1] += _cellStart[c];
    _items.resize(size_t(_cellStart[cells]));
    std::vector<int>& cursor = _scratchStarts;
    cursor.resize(cells);
    std::copy(_cellStart.begin(), _cellStart.end() - 1, cursor.begin());
    for (int i = 0; i < count; ++i) {
        int c = _cellOfPoint[size_t(i)];
        if (c >= 0) _items[size_t(cursor[size_t(c)]++)] = i;
    }
    _cellItems.resize(_items.size());
    for (size_t k = 0; k < _items.size(); ++k) {
        const auto& p = _points[size_t(_items[k])];
        _cellItems[k] = Item{_items[k], p.x, p.y, p.z};
    }
}

int CrowdGrid::NearestByScan(const Ecs::float3& p) const {
    float best = FLT_MAX;
    int found = -1;
    for (int i = 0; i < int(_points.size()); ++i) {
        float d = DistanceSq(p, _points[size_t(i)]);
        if (d < best) {
            best = d;
            found = i;
        }
    }
    return found;
}

int CrowdGrid::Nearest(const Ecs::float3& p) const {
    if (_points.empty() || !IsFinite(p)) return -1;
    const double fx = CellOf(p.x, _minX), fy = CellOf(p.y, _minY);
    if (std::abs(fx) > FAR_CELLS || std::abs(fy) > FAR_CELLS) return NearestByScan(p);
    const int cx = int(fx), cy = int(fy);
    // Chebyshev ring distances (in cells) from the seeker's cell to the grid's nearest and farthest cells.
    const int first = std::max({0, -cx, cx - (_nx - 1), -cy, cy - (_ny - 1)});
    const int last = std::max({cx, (_nx - 1) - cx, cy, (_ny - 1) - cy, first});
    float best = FLT_MAX;
    int found = -1;
    auto visit = [&](int x, int y) {
        if (x < 0 || x >= _nx || y < 0 || y >= _ny) return;
        const int c = y * _nx + x;
        for (int k = _cellStart[size_t(c)]; k < _cellStart[size_t(c) + 1]; ++k) {
            const int i = _items[size_t(k)];
            const float d = DistanceSq(p, _points[size_t(i)]);
            if (d < best || (d == best && found >= 0 && i < found)) {
                best = d;
                found = i;
            }
        }
    };
    for (int ring = first; ring <= last; ++ring) {
        if (ring == 0) {
            visit(cx, cy);
        } else {
            const int x0 = std::max(cx - ring, 0), x1 = std::min(cx + ring, _nx - 1);
            const int y0 = std::max(cy - ring, 0), y1 = std::min(cy + ring, _ny - 1);
            if (cy - ring >= 0)
                for (int x = x0; x <= x1; ++x) visit(x, cy - ring);
            if (cy + ring < _ny)
                for (int x = x0; x <= x1; ++x) visit(x, cy + ring);
            for (int y = std::max(cy - ring + 1, y0); y <= std::min(cy + ring - 1, y1); ++y) {
                if (cx - ring >= 0) visit(cx - ring, y);
                if (cx + ring < _nx) visit(cx + ring, y);
            }
        }
        // Every point beyond this ring lies at least ring * cell away on x or y.
        const double bound = double(ring) * _cell;
        if (found >= 0 && double(best) < bound * bound * (1.0 - BOUND_MARGIN)) break;
    }
    return found;
}

bool CrowdGrid::CellRange(const Ecs::float3& p, float halfWidth, int& x0, int& x1, int& y0, int& y1) const {
    if (_points.empty() || !IsFinite(p) || !std::isfinite(halfWidth)) return false;
    const double reach = double(halfWidth) * (1.0 + BOUND_MARGIN);
    const double fx0 = std::max(CellOf(p.x - reach, _minX), 0.0);
    const double fx1 = std::min(CellOf(p.x + reach, _minX), double(_nx - 1));
    const double fy0 = std::max(CellOf(p.y - reach, _minY), 0.0);
    const double fy1 = std::min(CellOf(p.y + reach, _minY), double(_ny - 1));
    if (!(fx0 <= fx1 && fy0 <= fy1)) return false;
    x0 = int(fx0);
    x1 = int(fx1);
    y0 = int(fy0);
    y1 = int(fy1);
    return true;
}

int CrowdGrid::CellIndexOf(const Ecs::float3& p) const {
    if (_points.empty() || !IsFinite(p)) return -1;
    const int x = int(std::clamp(CellOf(p.x, _minX), 0.0, double(_nx - 1)));
    const int y = int(std::clamp(CellOf(p.y, _minY), 0.0, double(_ny - 1)));
    return y * _nx + x;
}

int CrowdGrid::ReachInCells(float distance) const {
    // A point in column c lies within [c, c + 1) cells of the origin, so every point less than
    // `distance` away on x lies in the columns c - k .. c + k once k cells span more than `distance`.
    const double cells = double(distance) / _cell * (1.0 + REACH_MARGIN);
    return int(std::min(std::floor(cells), double(std::max(_nx, _ny)))) + 1;
}

int CrowdGrid::CountAround(int cell, int reach) const {
    const int cx = cell % _nx, cy = cell / _nx;
    const int x0 = std::max(cx - reach, 0), x1 = std::min(cx + reach, _nx - 1);
    int count = 0;
    for (int y = std::max(cy - reach, 0); y <= std::min(cy + reach, _ny - 1); ++y)
        count += _cellStart[size_t(y * _nx + x1) + 1] - _cellStart[size_t(y * _nx + x0)];
    return count;
}

void CrowdGrid::AroundCell(int cell, int reach, std::vector<Item>& out, MergeScratch& scratch) const {
    out.clear();
    scratch.Ends.clear();
    const int cx = cell % _nx, cy = cell / _nx;
    const int x0 = std::max(cx - reach, 0), x1 = std::min(cx + reach, _nx - 1);
    for (int y = std::max(cy - reach, 0); y <= std::min(cy + reach, _ny - 1); ++y)
        for (int x = x0; x <= x1; ++x) {
            const size_t c = size_t(y * _nx + x);
            if (_cellStart[c] == _cellStart[c + 1]) continue;
            out.insert(out.end(), _cellItems.begin() + _cellStart[c], _cellItems.begin() + _cellStart[c + 1]);
            scratch.Ends.push_back(int(out.size()));
        }
    if (scratch.Ends.size() < 2) return;
    if (out.size() <= SMALL_LIST) {
        // Few points: sorting them in place beats the merging passes.
        for (size_t k = 1; k < out.size(); ++k) {
            const Item item = out[k];
            size_t j = k;
            for (; j > 0 && out[j - 1].Index > item.Index; --j) out[j] = out[j - 1];
            out[j] = item;
        }
        return;
    }
    scratch.Other.resize(out.size());
    std::vector<Item>* from = &out;
    std::vector<Item>* to = &scratch.Other;
    std::vector<int>* ends = &scratch.Ends;
    std::vector<int>* toEnds = &scratch.OtherEnds;
    while (ends->size() > 1) {
        MergeRuns(*from, *ends, *to, *toEnds);
        std::swap(from, to);
        std::swap(ends, toEnds);
    }
    if (from != &out) out.swap(scratch.Other);
}

void CrowdGrid::Near(const Ecs::float3& p, float halfWidth, std::vector<int>& out) const {
    out.clear();
    if (_points.empty() || !IsFinite(p)) return;
    if (!std::isfinite(halfWidth)) {
        // No square to bound the search: every point in the grid.
        for (int i = 0; i < int(_cellOfPoint.size()); ++i)
            if (_cellOfPoint[size_t(i)] >= 0) out.push_back(i);
        return;
    }
    int x0, x1, y0, y1;
    if (!CellRange(p, halfWidth, x0, x1, y0, y1)) return;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const int c = y * _nx + x;
            out.insert(out.end(), _items.begin() + _cellStart[size_t(c)],
                       _items.begin() + _cellStart[size_t(c) + 1]);
        }
    if (x0 != x1 || y0 != y1) std::sort(out.begin(), out.end());
}

}  // namespace Vantor::Monster
