#pragma once
// PickupComponent: marks a stage pickup entity; Index is its entry's position in the pickup table.
namespace Vantor::Pickup {

struct PickupComponent {
    int Index = 0;
};

}  // namespace Vantor::Pickup
