/*
 * Keeps the three stat records in step: one write or one factor reaches base, current and maximum
 * alike.
 */
#include "game/gameplay/base/StatusComponent.h"

namespace Vantor::GamePlay {

StatusComponent& StatusComponent::SetProperty(Inventory::Enums::PropertyId id, float value) {
    // An id of no stat throws here, before any record has changed.
    BaseStatus[id] = value;
    CurrentStatus[id] = value;
    MaxStatus[id] = value;
    return *this;
}

StatusComponent operator*(const StatusComponent& component, float factor) {
    StatusComponent result = component;
    result.BaseStatus = component.BaseStatus * factor;
    result.CurrentStatus = component.CurrentStatus * factor;
    result.MaxStatus = component.MaxStatus * factor;
    return result;
}

}  // namespace Vantor::GamePlay
