/*
 * Readings come from the records of the shared resource manager, while experience thresholds and
 * energy ceilings are looked up by the current level in the table this singleton holds. A change
 * is forwarded to the manager first and its consequences are settled afterwards: experience can
 * raise the level, and a level change refreshes the energy ceiling. Readings without a manager or
 * table use fixed fallbacks.
 */
#include "game/main/VantorResourcesMN.h"

#include <cmath>
#include <stdexcept>

#include "engine/core/Assets.h"
#include "game/core/mn/GameResourcesMN.h"

namespace Vantor::Main {

using Core::GameResources::GameResourceInfo;
using Core::GameResources::GameResourcesData;
using Core::GameResources::GameResourcesMN;

void VantorResourcesMN::Awake() {
    Singleton::Awake();
    // A duplicate that is not the registered instance stops here and loads nothing.
    if (Instance().Get() != this) return;
    // A table passed to the constructor is kept; the asset is loaded only when there is none.
    if (!_data) _data = Engine::Assets::Load<VantorResourcesData>(GameResourcesMN::DATA_FILE);
}

const VantorResourcesData* VantorResourcesMN::Table() {
    auto mn = Instance();
    return mn ? mn->_data.get() : nullptr;
}

double VantorResourcesMN::GetResourceAmount(TypeResource typeResource) {
    if (!GameResourcesMN::HasInstance()) return 0;
    const GameResourceInfo* info = GameResourcesMN::GetGameResourceInfo(typeResource);
    return info ? info->Value : 0;
}

int VantorResourcesMN::GetResourceValue(TypeResource typeResource) {
    // Rounding goes towards positive infinity: 99.2 reads as 100 and -0.5 as 0.
    const double value = std::ceil(GetResourceAmount(typeResource));
    // Held within int: a record far outside it (damaged or edited) reads as the nearest end.
    if (value >= 2147483647.0) return 2147483647;
    // Written as a subtraction because 2147483648 does not fit in int, so its negated literal
    // would have a wider type.
    if (value <= -2147483648.0) return -2147483647 - 1;
    return static_cast<int>(value);
}

bool VantorResourcesMN::IsEnough(TypeResource typeResource, double price) {
    return GetResourceAmount(typeResource) >= price;
}

int VantorResourcesMN::ExpUpgradeLevel() {
    const VantorResourcesData* table = Table();
    // Without a table the fallback is the value that ends the level-up loop in AdjustResource, so
    // experience just accumulates.
    return table ? table->GetExpUpgradeLevels(Level()) : GameResourcesData::UNREACHABLE_LEVEL_EXP;
}

int VantorResourcesMN::MaxRecoveryEnergy() {
    const VantorResourcesData* table = Table();
    return table ? table->GetMaxRecoveryEnergies(Level()) : 0;
}

void VantorResourcesMN::LoadResources() {
    GameResourcesMN::LoadResources();
}

void VantorResourcesMN::AdjustResource(TypeResource typeResource, double value) {
    GameResourcesMN::AdjustResource(NameOf(typeResource), value);
    switch (typeResource) {
        case TypeResource::GOLD:
        case TypeResource::DIAMOND:
        case TypeResource::ENERGY:
        case TypeResource::ADS:
            return;
        case TypeResource::LEVEL:
            UpdateMaxRecoveryEnergy();
            return;
        case TypeResource::EXP:
            // The threshold is read afresh on every pass, so one large gain can raise several levels.
            while (GameResourcesMN::GetGameResourceInfo(TypeResource::EXP)) {
                // With thresholds of 100 and then 120, 250 experience leaves 150 after the first
                // pass and 30 after the second, two levels up.
                const int threshold = ExpUpgradeLevel();
                if (threshold == GameResourcesData::UNREACHABLE_LEVEL_EXP || Exp() < threshold) break;
                const int levelBefore = Level();
                // The threshold was read for the old level, so it is deducted before the level
                // rises.
                GameResourcesMN::AdjustResource(NameOf(TypeResource::EXP), -static_cast<double>(threshold));
                // Going through this method again, not straight to the manager, runs the LEVEL
                // case and so updates the energy ceiling at each level gained.
                AdjustResource(TypeResource::LEVEL, 1);
                // A level that cannot rise (no LEVEL record, or at its cap) ends the loop.
                if (Level() == levelBefore) break;
            }
            return;
    }
    throw std::out_of_range("typeResource");
}

int VantorResourcesMN::AddActionResourceValueChanged(TypeResource typeResource,
                                                     std::function<void(double)> action, bool isAutoRemove) {
    return GameResourcesMN::AddEventResourceValueChanged(NameOf(typeResource), std::move(action),
                                                         isAutoRemove);
}

void VantorResourcesMN::RemoveAllActionResourceValueChanged() {
    GameResourcesMN::RemoveAllEventResourceValueChanged();
}

void VantorResourcesMN::UpdateMaxRecoveryEnergy() {
    if (!GameResourcesMN::HasInstance()) return;
    if (GameResourceInfo* energy = GameResourcesMN::GetGameResourceInfo(TypeResource::ENERGY)) {
        energy->MaxValueRecovery = MaxRecoveryEnergy();
    }
}

}  // namespace Vantor::Main
