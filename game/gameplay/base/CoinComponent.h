#pragma once
// CoinComponent: a coin lying on the field: its kind and the gold or experience it pays when the hero
// touches it.
#include <cstdint>
#include <type_traits>

namespace Vantor::GamePlay {

enum class CoinType : std::uint8_t { Gold = 0, Exp = 1 };

struct CoinComponent {
    CoinType Type = CoinType::Gold;
    int Amount = 0;
};

static_assert(std::is_trivially_copyable_v<CoinComponent>);

}  // namespace Vantor::GamePlay
