#include "game/main/equipment/UIItemDetail.h"

#include "engine/core/Log.h"
#include "game/inventory/enums/EnumNames.h"

namespace Vantor::Equipment {

void UIItemDetail::SetUp(const Inventory::Data::Item& item) {
    _shown = item;
    const Inventory::Data::ItemParams* params = nullptr;
    try {
        params = &item.Params();
    } catch (const std::exception& e) {
        Engine::Log::Error("Item detail: {}", e.what());
    }
    if (Engine::Text* text = TxtName.Get()) text->Content = params ? params->Name : item.Id;
    if (Engine::Text* text = TxtRarity.Get()) text->Content = params ? Inventory::Enums::Name(params->Rarity) : "";
    if (Engine::Text* text = TxtDescription.Get()) text->Content = params ? params->Description : "";
    if (UIItemEquipmentControl* slot = UIItemEquipmentControlRef.Get()) slot->SetUp(&item);
    for (auto& container : UIPropertiesContainer)
        if (Engine::Node* node = container.Get())
            for (size_t i = node->ChildCount(); i-- > 0;) node->Child(i)->Destroy();
    if (!params) return;
    size_t columns = 0;
    for (auto& container : UIPropertiesContainer) columns += container.IsAlive();
    for (size_t i = 0; columns > 0 && PrefabUIProperty && i < params->Properties.size(); ++i) {
        Engine::Node* container = UIPropertiesContainer[i % UIPropertiesContainer.size()].Get();
        if (!container) continue;
        if (MainBase::UIProperty* line = PrefabUIProperty(*container)) line->SetUp(params->Properties[i]);
    }
    auto tint = [&](Engine::Ref<Engine::Image>& image, const auto& colours) {
        auto it = colours.find(params->Rarity);
        if (Engine::Image* target = image.Get(); target && it != colours.end()) target->Color = it->second;
    };
    tint(ImgBG, ColorsRarity);
    tint(ImgGlow, ColorsGlowRarity);
}

}  // namespace Vantor::Equipment
