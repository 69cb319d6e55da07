#pragma once
// UIItemEquipmentControl: the item slot widget: the icon of the item's rarity, the empty look when it holds
// nothing, the chosen-for-merge marker and the unrevealed look. The looks are made from factories set in
// the scene's builder, before the creation step.
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "game/inventory/data/Item.h"
#include "game/inventory/enums/ItemRarity.h"
#include "game/main/equipment/UIItemEquipment.h"

namespace Vantor::Equipment {

class UIItemEquipmentControl : public Engine::Behaviour {
public:
    using Template = std::function<Engine::Node*(Engine::Node& parent)>;

    // The icon of each rarity, made under this widget's node.
    std::map<Inventory::Enums::ItemRarity, std::function<UIItemEquipment*(Engine::Node& parent)>> UIItemEquipments;
    Engine::Ref<Engine::Button> BtnClick;
    Template UIItemSlotEmpty;
    Template UIItemSlotChoose;
    std::string SpriteItemMystery;
    std::string SpriteTypeMystery;
    std::function<void(UIItemEquipmentControl&)> OnClick;

    const std::optional<Inventory::Data::Item>& Item() const { return _item; }
    // The icon now shown, or null.
    UIItemEquipment* CurrentIcon() const { return _currentUIItemEquipment.Get(); }
    bool IsEmptyShown() const { return _empty.IsAlive(); }
    bool IsChooseShown() const { return _choose.IsAlive(); }

    // Shows the item (null: the empty look); the icon is made again only when the rarity changes.
    void SetUp(const Inventory::Data::Item* item);
    void SetUp() { SetUp(_item ? &*_item : nullptr); }
    void SetEmpty();
    void SetMystery(Inventory::Enums::ItemRarity rarity, const Inventory::Data::Item* item);
    void SetChoose(bool isChoose);

protected:
    // The click area is hooked at creation, or on the first frame for a widget made outside a scene build.
    void Awake() override;
    void Start() override;

private:
    void HookClick();
    bool MakeIcon(Inventory::Enums::ItemRarity rarity);
    void DestroyIcon();

    std::optional<Inventory::Data::Item> _item;
    Engine::Ref<UIItemEquipment> _currentUIItemEquipment;
    Engine::Ref<Engine::Node> _empty;
    Engine::Ref<Engine::Node> _choose;
    bool _clickHooked = false;
};

}  // namespace Vantor::Equipment
