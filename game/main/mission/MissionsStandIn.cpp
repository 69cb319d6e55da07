/*
 * Writes each rune reveal request to the log and grants nothing; the container is ignored.
 */
#include "game/main/mission/MissionsStandIn.h"

#include "engine/core/Log.h"
#include "game/inventory/enums/EnumNames.h"

namespace Vantor::Missions::StandIn {

namespace {

// Joins the pairs in their given order, repeats included: Common with 2, then Rare with 1, gives
// "Common=2, Rare=1".
std::string Text(const UIVfxOpenItem::Mysteries& mysteries) {
    std::string text;
    for (const auto& [rarity, count] : mysteries)
        text += (text.empty() ? "" : ", ") + Inventory::Enums::Name(rarity) + "=" + std::to_string(count);
    return text;
}

}  // namespace

void UIVfxOpenItem::QuickSetUpRunes(const Engine::Node* /*container*/, const Mysteries& runeMysteries) {
    Engine::Log::Info("Stand-in: rune reveal {}", Text(runeMysteries));
}

}  // namespace Vantor::Missions::StandIn
