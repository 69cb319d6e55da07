#pragma once
// UIMergeController: the merge screen (made on demand): the player chooses as many inventory items of one
// rarity as there are input slots and merges them for the row's gold and diamonds. A success (a draw below
// the row's rate) turns them into one random item of the next rarity; a failure destroys one of them at
// random. The next rarity's definitions are checked before anything is rolled, paid or removed, and the
// chosen items go only once the new item is granted. Legendary items never merge. Main thread only.
#include <memory>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/ui/UIResourcePanelController.h"
#include "game/main/equipment/UIEquipmentInventory.h"
#include "game/main/equipment/UIItemDetail.h"
#include "game/main/equipment/UIItemEquipmentControl.h"
#include "game/main/merge/MergeDataSO.h"

namespace Vantor::Merge {

class UIMergeController : public Core::ResourcePanel::UIResourcePanelController<UIMergeController> {
public:
    using Item = Inventory::Data::Item;
    using ItemRarity = Inventory::Enums::ItemRarity;

    static constexpr float MERGE_SECONDS = 2.0f;

    // Scene settings, set in the builder before the creation step.
    std::shared_ptr<const MergeDataSO> Data;
    std::vector<Engine::Ref<Equipment::UIItemEquipmentControl>> Slots;  // their number is the items a merge takes
    Engine::Ref<Equipment::UIItemDetail> UiItemDetail;
    Engine::Ref<Engine::Button> BtnMerge;
    Engine::Ref<Engine::Button> BtnBack;
    Engine::Ref<Equipment::UIEquipmentInventory> UiInventory;
    Engine::Ref<Engine::Text> TxtGoldRequired;  // each inside its cost display, the label's parent
    Engine::Ref<Engine::Text> TxtDiamondRequired;
    Engine::Ref<Engine::Text> TxtPercentSuccess;
    Engine::Ref<Equipment::UIItemEquipmentControl> Result;
    Engine::Ref<Engine::Node> ObjFail;
    std::vector<Engine::Ref<Engine::Button>> BtnCloseFails;
    Engine::Ref<Engine::Slider> ImgCircle;

    const std::vector<Item>& ChosenItems() const { return _items; }
    ItemRarity Rarity() const { return _rarity; }
    // "35.00%" for a rate of 0.35.
    static std::string RateText(float rate);

    // A grid cell with an item was clicked: chooses or unchooses it.
    void Choose(const Item& item);
    // Refreshes the slots, the result look, the grid, the costs and the merge button.
    void Refresh();

protected:
    void Awake() override;
    void SetUp() override;
    void OnDestroy() override;

private:
    Engine::Routine MergeRoutine();
    Engine::Routine Tutorial();
    void ClearChoice();
    bool HasDefinitionsOfNextRarity() const;

    std::vector<Item> _items;
    ItemRarity _rarity = ItemRarity::Common;
    const MergeInfo* _mergeInfo = nullptr;
    bool _isMerging = false;
};

}  // namespace Vantor::Merge
