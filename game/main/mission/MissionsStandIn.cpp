#include "game/main/mission/MissionsStandIn.h"

#include "engine/core/Log.h"
#include "game/inventory/enums/EnumNames.h"
#include "game/main/equipment/UIEquipmentController.h"

namespace Vantor::Missions::StandIn {

namespace {

std::string Text(const UIVfxOpenItem::Mysteries& mysteries) {
    std::string text;
    for (const auto& [rarity, count] : mysteries)
        text += (text.empty() ? "" : ", ") + Inventory::Enums::Name(rarity) + "=" + std::to_string(count);
    return text;
}

}  // namespace

void UIVfxCoin::PlayVfx(Main::TypeResource typeResource, const Engine::Node* transStart,
                        const Engine::Node* /*parent*/) {
    Engine::Log::Info("Stand-in: coin burst of {} from {}", Main::NameOf(typeResource),
                      transStart ? transStart->Name() : std::string("nowhere"));
}

void UIVfxOpenItem::QuickSetUpItems(const Engine::Node* /*container*/, const Mysteries& itemMysteries) {
    Engine::Log::Info("Stand-in: item reveal {}", Text(itemMysteries));
    Equipment::UIEquipmentController::AddRandomInventoryItems(itemMysteries);
}

void UIVfxOpenItem::QuickSetUpRunes(const Engine::Node* /*container*/, const Mysteries& runeMysteries) {
    Engine::Log::Info("Stand-in: rune reveal {}", Text(runeMysteries));
}

}  // namespace Vantor::Missions::StandIn
