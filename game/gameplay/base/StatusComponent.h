#pragma once
// StatusComponent: the battle component holding a creature's stats three times: base values, values in force
// (CurrentStatus.Hp is the remaining health) and caps (MaxStatus.Hp is the health cap).
#include <type_traits>

#include "game/gameplay/base/StatusInfo.h"

namespace Vantor::GamePlay {

struct StatusComponent {
    StatusInfo BaseStatus;
    StatusInfo CurrentStatus;
    StatusInfo MaxStatus;
    bool IsRoot = false;  // held in place by a Root effect

    // Writes `value` into the stat of all three records. Throws StatOutOfRange for an id of no stat.
    StatusComponent& SetProperty(Inventory::Enums::PropertyId id, float value);

    // All three records scaled field by field; IsRoot kept.
    friend StatusComponent operator*(const StatusComponent& component, float factor);
    bool operator==(const StatusComponent&) const = default;
};

static_assert(std::is_trivially_copyable_v<StatusComponent>);
static_assert(std::is_trivially_copyable_v<StatusInfo>);

}  // namespace Vantor::GamePlay
