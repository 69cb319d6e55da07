/*
 * Checks a weight table and draws from it. IsValid rejects the tables Draw cannot work with, and
 * Draw depends on that: it reads the first entry without testing for an empty table. Neither keeps
 * state between calls.
 */
#include "game/main/base/RarityRoll.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace Vantor::MainBase {

bool RarityRoll::IsValid(const DropRates& dropRates, const std::function<bool(ItemRarity)>& hasDefinitions,
                         std::string_view module, std::string_view what) {
    double total = 0;
    for (const auto& [rarity, rate] : dropRates) {
        if (!std::isfinite(rate) || rate < 0) {
            Engine::Log::Error("{}: the drop rate of {} is not a valid weight", module, Inventory::Enums::Name(rarity));
            return false;
        }
        if (rate > 0 && !hasDefinitions(rarity)) {
            Engine::Log::Error("{}: no {} definition of rarity {}", module, what, Inventory::Enums::Name(rarity));
            return false;
        }
        total += rate;
    }
    // An empty table ends here too, since its total stays 0.
    if (total <= 0) {
        Engine::Log::Error("{}: the drop rates add up to nothing", module);
        return false;
    }
    return true;
}

RarityRoll::ItemRarity RarityRoll::Draw(const DropRates& dropRates) {
    double total = 0;
    for (const auto& entry : dropRates) total += entry.second;
    // 32 random bits over 2^32.
    const double r = double(Engine::Random::NextUInt()) / 4294967296.0 * total;
    double sum = 0;
    ItemRarity chosen = dropRates.front().first;
    for (const auto& [rarity, rate] : dropRates) {
        // With weights 70, 0, 30 and r = 70, the first sum (70) does not pass r, the zero entry is
        // skipped, and 100 passes it, so the third rarity is drawn.
        if (rate <= 0) continue;
        chosen = rarity;
        sum += rate;
        if (sum > r) break;
    }
    return chosen;
}

}  // namespace Vantor::MainBase
