#pragma once
// A minimal sparse-set ECS, written only as a yardstick for bench/EcsBench: one pool per component type
// (a sparse index table into packed arrays of entities and values), nothing else.
#include <cstdint>
#include <memory>
#include <vector>

namespace Bench {

// Entities and their components in per-type pools; add, remove, get and iterate.
class SparseSetEcs {
public:
    static constexpr uint32_t ABSENT = 0xFFFFFFFFu;

    uint32_t Create() {
        if (!_free.empty()) {
            uint32_t e = _free.back();
            _free.pop_back();
            return e;
        }
        return _next++;
    }
    void Destroy(uint32_t e) {
        for (auto& pool : _pools)
            if (pool) pool->Remove(e);
        _free.push_back(e);
    }
    template <typename T>
    void Add(uint32_t e, const T& value) {
        Pool<T>& p = Get<T>();
        if (e >= p.Sparse.size()) p.Sparse.resize(size_t(e) + 1, ABSENT);
        if (p.Sparse[e] != ABSENT) {
            p.Values[p.Sparse[e]] = value;
            return;
        }
        p.Sparse[e] = uint32_t(p.Entities.size());
        p.Entities.push_back(e);
        p.Values.push_back(value);
    }
    template <typename T>
    void Remove(uint32_t e) {
        Get<T>().Remove(e);
    }
    template <typename T>
    T& Component(uint32_t e) {
        Pool<T>& p = Get<T>();
        return p.Values[p.Sparse[e]];
    }
    // fn(A&, B&) for every entity holding both, walking A's packed array.
    template <typename A, typename B, typename F>
    void Each(F&& fn) {
        Pool<A>& a = Get<A>();
        Pool<B>& b = Get<B>();
        const size_t n = a.Entities.size();
        for (size_t i = 0; i < n; ++i) {
            uint32_t e = a.Entities[i];
            uint32_t j = e < b.Sparse.size() ? b.Sparse[e] : ABSENT;
            if (j != ABSENT) fn(a.Values[i], b.Values[j]);
        }
    }
    template <typename A, typename F>
    void Each(F&& fn) {
        for (A& value : Get<A>().Values) fn(value);
    }

private:
    struct PoolBase {
        virtual ~PoolBase() = default;
        virtual void Remove(uint32_t e) = 0;
        std::vector<uint32_t> Sparse;
        std::vector<uint32_t> Entities;
    };
    template <typename T>
    struct Pool : PoolBase {
        std::vector<T> Values;
        void Remove(uint32_t e) override {
            if (e >= Sparse.size() || Sparse[e] == ABSENT) return;
            uint32_t at = Sparse[e];
            uint32_t last = Entities.back();
            Entities[at] = last;
            Values[at] = Values.back();
            Sparse[last] = at;
            Entities.pop_back();
            Values.pop_back();
            Sparse[e] = ABSENT;
        }
    };
    static size_t NextTypeIndex() {
        static size_t next = 0;
        return next++;
    }
    template <typename T>
    Pool<T>& Get() {
        static const size_t index = NextTypeIndex();
        if (index >= _pools.size()) _pools.resize(index + 1);
        if (!_pools[index]) _pools[index] = std::make_unique<Pool<T>>();
        return static_cast<Pool<T>&>(*_pools[index]);
    }

    std::vector<std::unique_ptr<PoolBase>> _pools;  // by type index
    std::vector<uint32_t> _free;
    uint32_t _next = 0;
};

}  // namespace Bench
