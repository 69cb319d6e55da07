#pragma once
// VantorResourcesMN: the game's typed facade over the resource manager: whole-number readings (rounded up),
// experience turned into account levels, and the energy recovery ceiling kept in step with the level.
// Screens change resources only through AdjustResource. Its operations are static; the manager holds only the
// resource table it reads the level thresholds from.
#include <functional>
#include <memory>

#include "game/core/mn/GameResourcesData.h"
#include "game/core/scripts/Singleton.h"
#include "game/main/TypeResource.h"

namespace Vantor::Main {

// The game's resource table asset: the framework's, nothing added.
using VantorResourcesData = Core::GameResources::GameResourcesData;

class VantorResourcesMN : public Core::DesignPattern::Singleton<VantorResourcesMN> {
public:
    VantorResourcesMN() = default;
    explicit VantorResourcesMN(std::shared_ptr<const VantorResourcesData> data) : _data(std::move(data)) {}

    // The record's value rounded up to a whole number (for display and level thresholds); 0 without it.
    static int GetResourceValue(TypeResource typeResource);
    // The record's exact value; 0 without it.
    static double GetResourceAmount(TypeResource typeResource);
    // Whether `price` can be paid: decided on the exact value, so 99.2 gold does not pay 100.
    static bool IsEnough(TypeResource typeResource, double price);

    static int Gold() { return GetResourceValue(TypeResource::GOLD); }
    static int Diamond() { return GetResourceValue(TypeResource::DIAMOND); }
    static int Exp() { return GetResourceValue(TypeResource::EXP); }
    static int Level() { return GetResourceValue(TypeResource::LEVEL); }
    static int Energy() { return GetResourceValue(TypeResource::ENERGY); }
    static int Ads() { return GetResourceValue(TypeResource::ADS); }
    // Experience needed to leave the current level (2147483647 past the table).
    static int ExpUpgradeLevel();
    // The energy recovery ceiling of the current level.
    static int MaxRecoveryEnergy();

    static void LoadResources();
    // Adds `value` (negative: spends) and settles experience into levels. A value outside TypeResource is
    // passed on and then refused with std::out_of_range naming "typeResource".
    static void AdjustResource(TypeResource typeResource, double value);
    // The listener gets the signed change of every adjustment; with isAutoRemove it is dropped at the next
    // scene load.
    static int AddActionResourceValueChanged(TypeResource typeResource, std::function<void(double)> action,
                                             bool isAutoRemove);
    static void RemoveAllActionResourceValueChanged();
    // Sets the ENERGY record's recovery ceiling to MaxRecoveryEnergy (not saved by itself).
    static void UpdateMaxRecoveryEnergy();

protected:
    void Awake() override;

private:
    static const VantorResourcesData* Table();

    std::shared_ptr<const VantorResourcesData> _data;
};

}  // namespace Vantor::Main
