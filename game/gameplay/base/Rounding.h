#pragma once
// Rounding of the battle's formulas: to the nearest integer, exact halves to the even neighbour
// (2.5 -> 2, 3.5 -> 4), computed in double precision and converted to a 32-bit int. Values beyond the int
// range (infinities included) saturate at its ends; not-a-number gives 0.
#include <cmath>
#include <cstdint>
#include <limits>

namespace Vantor::GamePlay {

inline int RoundHalfToEven(double value) {
    if (std::isnan(value)) return 0;
    double floor = std::floor(value);
    double diff = value - floor;
    double rounded = floor;
    if (diff > 0.5)
        rounded = floor + 1.0;
    else if (diff == 0.5)
        rounded = std::fmod(floor, 2.0) == 0.0 ? floor : floor + 1.0;
    if (rounded >= static_cast<double>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    if (rounded <= static_cast<double>(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    return static_cast<int>(rounded);
}

}  // namespace Vantor::GamePlay
