/*
 * Lets the player pick items of one rarity and merges a full set into a random item of the next,
 * or loses one of them on a failed roll. Taps reach Choose, which changes _items and the matching
 * marks in the shared InventoryItems; Refresh then redraws slots, grid, costs and button from that
 * state. MergeRoutine spans several frames, and _isMerging freezes the choice meanwhile because
 * _items is read again after the wait. _items and the marks must change together.
 */
#include "game/main/merge/UIMergeController.h"

#include <algorithm>
#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "game/main/VantorResourcesMN.h"
#include "game/main/equipment/UIEquipmentController.h"
#include "game/main/hub/UIBotController.h"
#include "game/main/tutorial/TutorialSteps.h"
#include "game/main/tutorial/UITutorialController.h"

namespace Vantor::Merge {

using Equipment::UIEquipmentController;
using Main::TypeResource;
using Main::VantorResourcesMN;

namespace {

UIMergeController::ItemRarity NextRarity(UIMergeController::ItemRarity rarity) {
    // Legendary maps to itself. The step of one relies on the enum's values being consecutive and
    // rising with rarity.
    return static_cast<UIMergeController::ItemRarity>(std::min(int(rarity) + 1, int(UIMergeController::ItemRarity::Legendary)));
}

// Sets the chosen mark of the inventory's item with that unique id.
void MarkChosen(const std::string& uniqueId, bool isChosen) {
    for (auto& item : UIEquipmentController::InventoryItems)
        if (item.UniqueId == uniqueId) item.IsChoosingMerge = isChosen;
}

// The rectangle a tutorial step spotlights, or null.
Engine::RectTransform* RectOf(const Engine::Behaviour* widget) {
    return widget ? widget->GetNode().GetBehaviour<Engine::RectTransform>() : nullptr;
}
Engine::RectTransform* RectOf(Engine::Node* node) { return node ? node->GetBehaviour<Engine::RectTransform>() : nullptr; }

}  // namespace

// A rate of 0.25 becomes "25.00%".
std::string UIMergeController::RateText(float rate) { return fmt::format("{:.2f}%", double(rate) * 100.0); }

void UIMergeController::Awake() {
    UIResourcePanelController::Awake();
    // A table set by the screen's builder takes precedence over the asset.
    if (!Data) Data = Engine::Assets::Load<MergeDataSO>(MergeDataSO::ASSET_NAME);
    Engine::Ref<UIMergeController> self(this);
    for (auto& slot : Slots)
        if (slot)
            slot->OnClick = [self](Equipment::UIItemEquipmentControl& clicked) {
                if (self && self->UiItemDetail && clicked.Item()) self->UiItemDetail->OpenForInfo(*clicked.Item());
            };
    if (UiInventory)
        UiInventory->OnClick = [self](Equipment::UIItemEquipmentControl& cell) {
            if (self && cell.Item()) self->Choose(*cell.Item());
        };
    if (BtnBack) BtnBack->OnClick.AddListener([] { Main::UIBotController::OpenPanel<UIEquipmentController>(); });
    if (BtnMerge)
        BtnMerge->OnClick.AddListener([self] {
            // The flag keeps a second tap from starting another routine while the first one waits.
            if (self && !self->_isMerging) self->StartRoutine(self->MergeRoutine());
        });
    for (auto& button : BtnCloseFails)
        if (button)
            button->OnClick.AddListener([self] {
                if (self && self->ObjFail) self->ObjFail->SetActive(false);
            });
}

void UIMergeController::SetUp() {
    if (!Data) Engine::Log::Error("Merge: no merge table");
    Refresh();
    StartRoutine(Tutorial());
}

// The marks sit in the shared inventory and would outlive the screen if they were not cleared
// here.
void UIMergeController::OnDestroy() { ClearChoice(); }

void UIMergeController::Refresh() {
    for (size_t i = 0; i < Slots.size(); ++i) {
        Equipment::UIItemEquipmentControl* slot = Slots[i].Get();
        if (!slot) continue;
        slot->SetEmpty();
        if (i < _items.size()) {
            // Works on a copy, so the mark is turned off for the slot but stays set in _items.
            Item shown = _items[i];
            shown.IsChoosingMerge = false;
            slot->SetUp(&shown);
        }
    }
    if (Result) Result->SetMystery(NextRarity(_rarity), nullptr);

    std::vector<const Item*> mergeable;
    for (const Item& item : UIEquipmentController::InventoryItems) {
        const ItemRarity rarity = item.Params().Rarity;
        // An empty choice offers everything but Legendary; after the first pick only that rarity
        // remains. Chosen items stay in the grid, so another tap can take them back.
        if (rarity == ItemRarity::Legendary || (!_items.empty() && rarity != _rarity)) continue;
        mergeable.push_back(&item);
    }
    // Highest rarity first; the stable sort keeps inventory order within a rarity.
    std::stable_sort(mergeable.begin(), mergeable.end(),
                     [](const Item* a, const Item* b) { return a->Params().Rarity > b->Params().Rarity; });
    std::vector<std::optional<Item>> grid;
    for (const Item* item : mergeable) grid.emplace_back(*item);
    if (UiInventory) UiInventory->SetUp(grid);

    // _rarity keeps its value when the choice is emptied, so the costs and rate shown are then
    // those of the last rarity chosen.
    _mergeInfo = Data ? Data->GetMergeInfo(_rarity) : nullptr;
    if (!_mergeInfo) Engine::Log::Error("Merge: the merge table has no row for {}", Inventory::Enums::Name(_rarity));
    const int gold = _mergeInfo ? _mergeInfo->QuantityGoldRequired : 0;
    const int diamond = _mergeInfo ? _mergeInfo->QuantityDiamondRequired : 0;
    if (TxtGoldRequired) TxtGoldRequired->Content = std::to_string(gold);
    if (TxtDiamondRequired) TxtDiamondRequired->Content = std::to_string(diamond);
    if (TxtPercentSuccess) TxtPercentSuccess->Content = RateText(_mergeInfo ? _mergeInfo->Rate : 0);
    // The balance is checked here, before a merge can start; MergeRoutine itself only checks the
    // row and the number of items.
    if (BtnMerge)
        BtnMerge->Interactable = _mergeInfo && !_isMerging && _items.size() == Slots.size() &&
                                 VantorResourcesMN::IsEnough(TypeResource::GOLD, gold) &&
                                 VantorResourcesMN::IsEnough(TypeResource::DIAMOND, diamond);
    // The parent holds both icon and amount, so a cost of 0 hides the two together.
    if (TxtGoldRequired)
        if (Engine::Node* display = TxtGoldRequired->GetNode().Parent()) display->SetActive(gold > 0);
    if (TxtDiamondRequired)
        if (Engine::Node* display = TxtDiamondRequired->GetNode().Parent()) display->SetActive(diamond > 0);
}

void UIMergeController::Choose(const Item& item) {
    if (_isMerging) return;
    // Matched by unique id, because items of the same definition can differ only in that. A hit
    // means the tap takes the item back out.
    auto chosen = std::find_if(_items.begin(), _items.end(), [&](const Item& i) { return i.UniqueId == item.UniqueId; });
    if (chosen != _items.end()) {
        MarkChosen(item.UniqueId, false);
        _items.erase(chosen);
    } else {
        const ItemRarity rarity = item.Params().Rarity;
        // The first pick sets the rarity for the rest; a full set, another rarity or a Legendary
        // item leaves the choice unchanged.
        if (_items.size() >= Slots.size() || (!_items.empty() && rarity != _items.front().Params().Rarity) ||
            rarity == ItemRarity::Legendary)
            return;
        Item added = item;
        added.IsChoosingMerge = true;
        _items.push_back(added);
        MarkChosen(item.UniqueId, true);
        _rarity = rarity;
    }
    // Must stay last: item can belong to a grid cell that Refresh sets up again, so it must not be
    // read afterwards.
    Refresh();
}

void UIMergeController::ClearChoice() {
    // The ids come from _items, so the marks have to go before the list is emptied.
    for (const Item& item : _items) MarkChosen(item.UniqueId, false);
    _items.clear();
}

bool UIMergeController::HasDefinitionsOfNextRarity() const {
    // Legendary needs its own test, since NextRarity would return Legendary again and might find
    // definitions.
    return _rarity != ItemRarity::Legendary && !UIEquipmentController::DefinitionsOf(NextRarity(_rarity)).empty();
}

Engine::Routine UIMergeController::MergeRoutine() {
    // The empty test matters when there are no slots: 0 == 0 would pass the size check and leave
    // nothing to pick from below.
    if (!_mergeInfo || _items.size() != Slots.size() || _items.empty()) co_return;
    _isMerging = true;
    if (BtnMerge) BtnMerge->Interactable = false;
    if (Engine::Slider* circle = ImgCircle.Get()) {
        Engine::Ref<Engine::Slider> ref(circle);
        Engine::Tweens::FromTo(circle->Value(), 1.0f, MERGE_SECONDS, [ref](float v) {
            if (ref) ref->SetValueWithoutNotify(v);
        }).SetTarget(circle);
    }
    co_await Engine::Wait(MERGE_SECONDS);

    // A copy, so the rate rolled and the costs paid belong to the same row even if _mergeInfo is
    // reassigned.
    const MergeInfo info = *_mergeInfo;
    const ItemRarity next = NextRarity(_rarity);
    bool merged = false;
    // Checked before the roll, so neither outcome can cost anything when the next rarity has no
    // items to give.
    if (!HasDefinitionsOfNextRarity()) {
        Engine::Log::Error("Merge: no item definition of rarity {}; nothing is merged or paid", Inventory::Enums::Name(next));
    } else if (Engine::Random::Value() < info.Rate) {
        // With a rate of 0.25, a roll of 0.1 gets here and 0.6 does not. The grant comes before
        // the inputs are destroyed, so an empty grant loses nothing.
        const auto granted = UIEquipmentController::AddRandomInventoryItems({{next, 1}});
        if (granted.empty()) {
            Engine::Log::Error("Merge: no {} item could be granted; nothing is merged or paid", Inventory::Enums::Name(next));
        } else {
            UIEquipmentController::DestroyInventoryItems(_items);
            if (UiItemDetail) UiItemDetail->OpenForInfo(granted.front());
            merged = true;
        }
    } else {
        // A failed roll takes one item only: of three put in, two stay in the inventory.
        const int lost = Engine::Random::Range(0, int(_items.size()));
        UIEquipmentController::DestroyInventoryItems({_items[size_t(lost)]});
        if (ObjFail) ObjFail->SetActive(true);
        // Here merged means that the attempt is paid for, not that it succeeded. It stays false
        // only when nothing could be granted, which keeps both the choice and the currencies.
        merged = true;
    }
    if (merged) {
        VantorResourcesMN::AdjustResource(TypeResource::GOLD, -info.QuantityGoldRequired);
        VantorResourcesMN::AdjustResource(TypeResource::DIAMOND, -info.QuantityDiamondRequired);
        ClearChoice();
    }
    // Has to precede Refresh, which leaves the button disabled while the flag is set.
    _isMerging = false;
    Refresh();
    if (Engine::Slider* circle = ImgCircle.Get()) {
        // The tween is stopped first, as a remaining step could overwrite the reset to 0.
        Engine::Tweens::Kill(*circle);
        circle->SetValueWithoutNotify(0);
    }
}

Engine::Routine UIMergeController::Tutorial() {
    using Vantor::Tutorial::TutorialSteps;
    using Vantor::Tutorial::TypeTutorial;
    using Vantor::Tutorial::UITutorialController;
    if (UITutorialController::CheckDoneTutorial(TypeTutorial::ChooseItemMerge)) co_return;
    UITutorialController::Open(TutorialSteps::Info(TypeTutorial::ChooseItemMerge, RectOf(UiInventory.Get())));
    // Holds the first step open until an item is chosen, then moves on to the second.
    co_await Engine::WaitUntil([this] { return !_items.empty(); });
    UITutorialController::Close();
    // Without a hub bar the step still opens, with a null spotlight.
    Main::UIBotController* bar = Main::UIBotController::Instance().Get();
    UITutorialController::Open(TutorialSteps::Info(TypeTutorial::GoodLuck, RectOf(bar ? bar->TransTglMain() : nullptr)));
}

}  // namespace Vantor::Merge
