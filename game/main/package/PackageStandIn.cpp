/*
 * Settles the price of an offer and reports the outcome through one of two callbacks, called
 * before Buy returns. Gold, diamond and ad prices are mapped to a player resource, checked against
 * the balance and taken off; a Usd offer skips this and goes straight to success. The other two
 * functions only write a log line.
 */
#include "game/main/package/PackageStandIn.h"

#include "engine/core/Log.h"
#include "game/main/VantorResourcesMN.h"

namespace Vantor::Shop::StandIn {

using Main::TypeResource;
using Main::VantorResourcesMN;

void PackageStandIn::Buy(const ShopData& data, std::function<void()> success, std::function<void()> error) {
    TypeResource resource = TypeResource::GOLD;
    switch (data.TypePrice) {
        case TypePrice::Gold: resource = TypeResource::GOLD; break;
        case TypePrice::Diamond: resource = TypeResource::DIAMOND; break;
        case TypePrice::Ads: resource = TypeResource::ADS; break;
        case TypePrice::Usd:
            Engine::Log::Info("Stand-in: store purchase of {} counted as bought", data.ProductId);
            if (success) success();
            return;
        default:
            Engine::Log::Error("Stand-in: offer {} has an unknown price kind {}", data.Id, int(data.TypePrice));
            if (error) error();
            return;
    }
    // Written as !(Price >= 0) so that NaN is refused too. A negative price must not get past
    // here, as the negation below would turn it into a gain.
    if (!(data.Price >= 0) || !VantorResourcesMN::IsEnough(resource, data.Price)) {
        if (error) error();
        return;
    }
    VantorResourcesMN::AdjustResource(resource, -double(data.Price));
    if (success) success();
}

void PackageStandIn::GainRune(const std::string& runeId) {
    Engine::Log::Info("Stand-in: gain rune {} at level 0", runeId);
}

void PackageStandIn::PlayVfxCoin(TypeResource resource, glm::vec3 from) {
    Engine::Log::Info("Stand-in: {} coins fly from ({}, {}) to the top bar", Main::NameOf(resource), from.x, from.y);
}

}  // namespace Vantor::Shop::StandIn
