#pragma once
// DameParam: one number of a damage request (buffer element of a DameComponent entity), and
// FixedDameParams, a fixed-size list of them (128 bytes) that jobs can fill without allocating.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <stdexcept>

namespace Vantor::Monster {

enum class DameParamType { PercentDame = 0, Radius = 1, Width = 2, Height = 3 };

struct DameParam {
    static constexpr int BUFFER_CAPACITY = 4;
    DameParamType Type = DameParamType::PercentDame;
    float Value = 0.0f;
};

class FixedDameParams {
public:
    static constexpr int CAPACITY = 15;  // 15 entries of 8 bytes and the length fit in 128 bytes

    FixedDameParams() = default;
    FixedDameParams(std::initializer_list<DameParam> params) {
        for (const DameParam& p : params) Add(p);
    }
    // Throws std::length_error when full.
    void Add(const DameParam& param) {
        if (_length >= CAPACITY) throw std::length_error("FixedDameParams holds at most 15 entries");
        _items[size_t(_length++)] = param;
    }
    int Length() const { return _length; }
    std::span<const DameParam> Items() const { return {_items.data(), size_t(_length)}; }

private:
    std::array<DameParam, CAPACITY> _items{};
    std::int32_t _length = 0;
};
static_assert(sizeof(FixedDameParams) <= 128);

}  // namespace Vantor::Monster
