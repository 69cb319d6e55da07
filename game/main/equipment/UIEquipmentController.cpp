/*
 * Keeps the player's equipped items, carried items and show flags in shared static state mirrored
 * in user-data records, and runs the screen that displays them. InitState fills this state from
 * the records and has to come before the other calls. Methods such as Equip, UnEquip and
 * GainInventoryItems change the lists and save them, but redraw nothing. The screen's click
 * handlers call them and then reload the slots and the grid from the lists. Reloading the slots
 * also recomputes the property totals, so a change of equipment counts in the totals only after
 * that.
 */
#include "game/main/equipment/UIEquipmentController.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "game/core/mn/PlayFabMN.h"
#include "game/core/scripts/ExtensionMN.h"
#include "game/inventory/ItemCollection.h"
#include "game/inventory/enums/EnumNames.h"
#include "game/main/base/RarityRoll.h"
#include "game/main/hub/UIBotController.h"
#include "game/main/merge/UIMergeController.h"
#include "game/main/leaderboard/UILeaderboardController.h"
#include "game/main/mission/UIMissionController.h"
#include "game/main/notification/NotificationMN.h"
#include "game/main/tutorial/TutorialSteps.h"
#include "game/main/tutorial/UITutorialController.h"
#include "platform/rig/CharacterRig.h"

namespace Vantor::Equipment {

using Core::PlayFab::PlayFabMN;
using Inventory::ItemCollection;
using Inventory::Data::ItemParams;
using Inventory::Enums::PropertyId;
using Missions::TypeMission;

namespace {

// Tests presence only. A record that exists but cannot be read still counts, which lets InitState
// tell a new player from one with a damaged record.
bool HasRecord(const char* key) { return PlayFabMN::Data().UserData.count(key) > 0; }

// The node a widget sits on, or null.
Engine::Node* NodeOf(const Engine::Behaviour* widget) { return widget ? &widget->GetNode() : nullptr; }
Engine::Node* NodeOf(Engine::Node* node) { return node; }
// The rectangle of the node a widget sits on (what a tutorial step spotlights), or null.
template <typename T>
Engine::RectTransform* RectOf(T* widget) {
    // The two NodeOf overloads let this take a widget, such as a button, as well as a plain node,
    // such as the slots container.
    Engine::Node* node = NodeOf(widget);
    return node ? node->GetBehaviour<Engine::RectTransform>() : nullptr;
}

// Flat and percentage totals of one property are separate entries, and the first in list order
// wins: Damage 10 followed by Damage 5 percent gives 10. An absent property gives 0.
int FirstValue(const std::vector<UIEquipmentController::Property>& properties, PropertyId id) {
    for (const auto& property : properties)
        if (property.Id == id) return property.ValueInt;
    return 0;
}

}  // namespace

void UIEquipmentController::InitState() {
    std::vector<Item> equipped;
    // No record means a new player, who gets one of each start item, saved at once so that the
    // next start takes the other branch.
    if (!HasRecord(KEY_EQUIPMENT_ITEMS)) {
        if (const auto& catalogue = ItemCollection::Instance()) {
            for (const std::string& id : catalogue->StartItemDatas) equipped.emplace_back(id, 1);
        }
        EquipmentItems = std::move(equipped);
        SaveEquipmentItems();
    } else {
        // An unreadable record is logged by the read and not written over here.
        PlayFabMN::TryGetUserData(KEY_EQUIPMENT_ITEMS, equipped);
        // Unknown items are filtered out before anything else touches the list, because later code
        // calls Params() on its items without catching.
        EquipmentItems = KnownItems(std::move(equipped), KEY_EQUIPMENT_ITEMS);
    }
    InventoryItems = KnownItems(PlayFabMN::GetUserData<std::vector<Item>>(KEY_INVENTORY_ITEMS), KEY_INVENTORY_ITEMS);

    ShowEquipmentItems = ReadShowFlags(PlayFabMN::GetUserData<Engine::Json::Value>(KEY_SHOW_EQUIPMENT_ITEMS));
    // Comes last, as the totals are made from the equipped items loaded above.
    UpdateEquippedItemsEffects();
}

std::vector<UIEquipmentController::Item> UIEquipmentController::KnownItems(std::vector<Item> items, const char* key) {
    std::vector<Item> known;
    for (auto& item : items) {
        try {
            // The result is dropped: the call is made for the exception it throws when the item
            // cannot be resolved. Such an item is left out alone and the others keep their order.
            item.Params();
            known.push_back(std::move(item));
        } catch (const std::exception& e) {
            Engine::Log::Error("Equipment: an item of {} is left out: {}", key, e.what());
        }
    }
    return known;
}

// Anything but an object gives an empty map, which IsShown reads as every type shown. Inside an
// object a bad entry is skipped by itself, and the other flags still count.
std::map<UIEquipmentController::ItemType, bool> UIEquipmentController::ReadShowFlags(const Engine::Json::Value& flags) {
    std::map<ItemType, bool> shown;
    if (!flags.is_object()) return shown;
    for (const auto& [name, value] : flags.items()) {
        auto type = Inventory::Enums::FromName<ItemType>(name);
        if (!type || !value.is_boolean()) {
            Engine::Log::Warning("Equipment: show flag {} is skipped", name);
            continue;
        }
        shown[*type] = value.get<bool>();
    }
    return shown;
}

// Merges the lists into one entry for each pair of property and percentage flag, in order of first
// appearance. Damage 10 in one list with Damage 5 and Damage 5 percent in another gives Damage 15
// and, separately, Damage 5 percent.
std::vector<UIEquipmentController::Property> UIEquipmentController::SumProperties(
    const std::vector<std::vector<Property>>& listProperties) {
    std::vector<Property> result;
    for (const auto& list : listProperties) {
        for (const Property& source : list) {
            // Works on a copy because the source may belong to an item's shared definition, which
            // parsing must not alter.
            Property property = source;
            try {
                property.ParseValue();
            } catch (const std::exception& e) {
                Engine::Log::Error("Equipment: property {} \"{}\" is skipped: {}", Inventory::Enums::Name(source.Id),
                                   source.Value, e.what());
                continue;
            }
            // Percentage is part of the match, since adding 5 percent to a flat 10 would make a
            // meaningless 15.
            auto same = std::find_if(result.begin(), result.end(), [&](const Property& total) {
                return total.Id == property.Id && total.Percentage == property.Percentage;
            });
            if (same != result.end()) same->Add(property.ValueInt);
            else result.push_back(property.Copy());
        }
    }
    return result;
}

void UIEquipmentController::UpdateEquippedItemsEffects() {
    std::vector<Property> totals;
    // The totals so far go in as the first list and each item is added onto them, so they are
    // parsed again in every round. Items with Damage 10, 5 and 2 give 10, then 15, then 17.
    for (const Item& item : EquipmentItems) totals = SumProperties({totals, item.Params().Properties});
    EquipmentProperties = std::move(totals);
    // Missions receive the full totals, not the change since last time, so running this again on
    // every reload with the same equipment passes the same numbers.
    Missions::UIMissionController::SetMissionProgress(
        false, {
                   {TypeMission::IncreaseDamage, FirstValue(EquipmentProperties, PropertyId::Damage)},
                   {TypeMission::IncreaseDefense, FirstValue(EquipmentProperties, PropertyId::Defense)},
                   {TypeMission::IncreaseHeath, FirstValue(EquipmentProperties, PropertyId::HealthMax)},
                   {TypeMission::IncreaseMana, FirstValue(EquipmentProperties, PropertyId::ManaMax)},
               });
    Leaderboard::UILeaderboardController::UpdateTotalRarity();
}

// A type without a flag is shown; only a stored false hides it.
bool UIEquipmentController::IsShown(ItemType type) {
    auto it = ShowEquipmentItems.find(type);
    return it == ShowEquipmentItems.end() || it->second;
}

// Dresses a rig outside this screen, using only the shared lists. It does not clear the rig's
// earlier look, as the screen's own overload does.
void UIEquipmentController::LoadEquipmentItems(Platform::Rig::CharacterRig& character) {
    std::string appearance;
    if (HasRecord(KEY_CHARACTER_4D) && PlayFabMN::TryGetUserData(KEY_CHARACTER_4D, appearance))
        character.ImportAppearance(appearance);
    for (const Item& item : EquipmentItems) {
        const ItemParams& params = item.Params();
        if (IsShown(params.Type)) character.EquipItem(Inventory::Enums::Name(params.Type), params.Id);
    }
}

void UIEquipmentController::GainInventoryItems(const std::vector<Item>& items) {
    InventoryItems.insert(InventoryItems.end(), items.begin(), items.end());
    SaveInventoryItems();
    // The first entry is the overall count, followed by one entry for each rarity present: two
    // common items and a rare one give CollectItems 3, common 2 and rare 1.
    Missions::UIMissionController::Updates updates{{TypeMission::CollectItems, int(items.size())}};
    for (const Item& item : items) {
        // CollectCommonItems and the next five follow the rarities in order.
        const auto type = TypeMission(int(TypeMission::CollectCommonItems) + int(item.Params().Rarity));
        // The search starts after the first entry, which holds the overall count and belongs to no
        // rarity.
        auto group = std::find_if(updates.begin() + 1, updates.end(), [&](const auto& u) { return u.first == type; });
        if (group != updates.end()) ++group->second;
        else updates.emplace_back(type, 1);
    }
    Missions::UIMissionController::IncreaseMissionProgress(updates);
    // The dot stays on until OnEnable of this screen turns it off.
    Notification::NotificationMN::Set(Notification::TypeNotification::NewEquipment, true);
}

// The pointers lead into the catalogue's own list, so they hold only while that list is left
// unchanged. Without a catalogue the result is empty.
std::vector<const ItemParams*> UIEquipmentController::DefinitionsOf(ItemRarity rarity) {
    std::vector<const ItemParams*> definitions;
    if (const auto& catalogue = ItemCollection::Instance()) {
        for (const ItemParams& params : catalogue->Items)
            if (params.Rarity == rarity) definitions.push_back(&params);
    }
    return definitions;
}

// The callback tells the check which rarities have at least one item, so that rates pointing at an
// empty rarity can be refused.
bool UIEquipmentController::IsValidDropRates(const DropRates& dropRates) {
    return MainBase::RarityRoll::IsValid(
        dropRates, [](ItemRarity rarity) { return !DefinitionsOf(rarity).empty(); }, "Equipment", "item");
}

std::vector<UIEquipmentController::Item> UIEquipmentController::AddRandomInventoryItems(int quantity,
                                                                                        const DropRates& dropRates) {
    std::vector<Item> made;
    if (quantity <= 0) return made;
    // Checked before the loop because the drawn definition is used there without a null test. A
    // refusal gives no items at all, not a partial batch.
    if (!IsValidDropRates(dropRates)) {
        Engine::Log::Error("Equipment: the random items are refused");
        return made;
    }
    // Each round draws a rarity and then an item of it, independently of earlier rounds, so the
    // same item may come up more than once.
    for (int i = 0; i < quantity; ++i) {
        const ItemParams* params =
            Core::Extension::ExtensionMN::RandomValue(DefinitionsOf(MainBase::RarityRoll::Draw(dropRates)));
        made.emplace_back(params->Id, 1);
    }
    GainInventoryItems(made);
    return made;
}

// Here the number for each rarity is fixed and only the items are random: Rare 2 and Epic 1 asks
// for two rare items and one epic. All of them are handed over together, with a single save.
std::vector<UIEquipmentController::Item> UIEquipmentController::AddRandomInventoryItems(
    const ItemMysteries& itemMysteries) {
    std::vector<Item> result;
    for (const auto& [rarity, count] : itemMysteries) {
        // Only this rarity is passed over; the others are still given.
        if (count < 0) {
            Engine::Log::Warning("Equipment: a negative count of {} items is skipped", Inventory::Enums::Name(rarity));
            continue;
        }
        for (const ItemParams* params : Core::Extension::ExtensionMN::RandomValues(DefinitionsOf(rarity), count))
            result.emplace_back(params->Id, 1);
    }
    GainInventoryItems(result);
    return result;
}

// Items are matched by unique id, so another copy of the same kind stays. An item that is not
// found is passed over, and one save covers the whole batch.
void UIEquipmentController::DestroyInventoryItems(const std::vector<Item>& items) {
    for (const Item& item : items) RemoveByUniqueId(InventoryItems, item);
    SaveInventoryItems();
}

// Moves the item from the inventory to the equipment and keeps at most one worn item of a type.
// Equipping helmet B over helmet A puts A at the end of the inventory and B at the end of the
// equipped list.
void UIEquipmentController::Equip(const Item& item) {
    auto owned = std::find_if(InventoryItems.begin(), InventoryItems.end(),
                              [&](const Item& i) { return i.UniqueId == item.UniqueId; });
    if (owned == InventoryItems.end()) {
        Engine::Log::Error("Equipment: item {} is not in the inventory and is not equipped", item.UniqueId);
        return;
    }
    // Copied first, because the erase below ends the iterator's validity.
    Item wearing = *owned;
    InventoryItems.erase(owned);
    const ItemType type = wearing.Params().Type;
    auto worn = std::find_if(EquipmentItems.begin(), EquipmentItems.end(),
                             [&](const Item& i) { return i.Params().Type == type; });
    if (worn != EquipmentItems.end()) {
        InventoryItems.push_back(*worn);
        EquipmentItems.erase(worn);
    }
    EquipmentItems.push_back(std::move(wearing));
    SaveEquipmentAndInventory();
}

// Takes an item of any type; it is OnSlotClicked that keeps the weapon from being taken off.
void UIEquipmentController::UnEquip(const Item& item) {
    auto worn = std::find_if(EquipmentItems.begin(), EquipmentItems.end(),
                             [&](const Item& i) { return i.UniqueId == item.UniqueId; });
    if (worn == EquipmentItems.end()) {
        Engine::Log::Error("Equipment: item {} is not equipped", item.UniqueId);
        return;
    }
    InventoryItems.push_back(*worn);
    EquipmentItems.erase(worn);
    SaveEquipmentAndInventory();
}

void UIEquipmentController::SetShowEquipmentItems(ItemType type, bool isShown) {
    ShowEquipmentItems[type] = isShown;
    SaveShowEquipmentItems();
}

// Removes at most one item and tells whether it was there.
bool UIEquipmentController::RemoveByUniqueId(std::vector<Item>& items, const Item& item) {
    auto it = std::find_if(items.begin(), items.end(), [&](const Item& i) { return i.UniqueId == item.UniqueId; });
    if (it == items.end()) return false;
    items.erase(it);
    return true;
}

std::string UIEquipmentController::ItemsText(const std::vector<Item>& items) { return Engine::Json::ToText(items); }

void UIEquipmentController::SaveEquipmentItems() { PlayFabMN::SetUserData(KEY_EQUIPMENT_ITEMS, EquipmentItems); }

void UIEquipmentController::SaveInventoryItems() { PlayFabMN::SetUserData(KEY_INVENTORY_ITEMS, InventoryItems); }

// Flags are stored under the type's name, which is how ReadShowFlags looks them up, so renumbering
// the types does not disturb saved flags.
void UIEquipmentController::SaveShowEquipmentItems() {
    Engine::Json::Value flags = Engine::Json::Value::object();
    for (const auto& [type, isShown] : ShowEquipmentItems) flags[Inventory::Enums::Name(type)] = isShown;
    PlayFabMN::SetUserData(KEY_SHOW_EQUIPMENT_ITEMS, flags);
}

// Both records go out in one call because an item has just moved between the lists. Two separate
// saves could store one side of the move without the other, losing or doubling the item.
void UIEquipmentController::SaveEquipmentAndInventory() {
    PlayFabMN::SetUserData({{KEY_EQUIPMENT_ITEMS, ItemsText(EquipmentItems)}, {KEY_INVENTORY_ITEMS, ItemsText(InventoryItems)}});
}

// --- the screen

void UIEquipmentController::Awake() {
    UIPanelController::Awake();
    // The callbacks hold this reference and test it before use, since they may run when the screen
    // is already gone.
    Engine::Ref<UIEquipmentController> self(this);
    for (auto& [type, toggle] : TglShows) {
        if (!toggle) continue;
        // The type is copied into the listener, which outlives the loop. The choice is saved
        // before the screen is tested, so it is kept either way.
        toggle->OnValueChanged.AddListener([self, type = type](bool isOn) {
            SetShowEquipmentItems(type, isOn);
            if (self) self->LoadEquipmentItems();
        });
    }
    if (Engine::Button* button = BtnOpenPropertiesDetail.Get())
        button->OnClick.AddListener([self] {
            // The totals are read at the moment of the press, so the popup shows the current ones.
            if (self && self->UiPropertiesDetail) self->UiPropertiesDetail->Open(EquipmentProperties);
        });
    for (auto& [type, slot] : Slots)
        if (UIItemEquipmentControl* control = slot.Get())
            control->OnClick = [self](UIItemEquipmentControl& clicked) {
                if (self) self->OnSlotClicked(clicked);
            };
    if (UIEquipmentInventory* inventory = UiInventory.Get())
        inventory->OnClick = [self](UIItemEquipmentControl& clicked) {
            if (self) self->OnInventoryClicked(clicked);
        };
    if (Engine::Button* button = BtnMerge.Get()) button->OnClick.AddListener([] { Main::UIBotController::OpenPanel<Merge::UIMergeController>(); });
}

void UIEquipmentController::OnEnable() {
    // Opening the screen counts as having seen the new items.
    Notification::NotificationMN::Set(Notification::TypeNotification::NewEquipment, false);
}

void UIEquipmentController::SetUp() {
    for (const auto& [type, isShown] : ShowEquipmentItems) {
        auto toggle = TglShows.find(type);
        if (toggle == TglShows.end() || !toggle->second) {
            Engine::Log::Warning("Equipment screen: no show toggle for {}", Inventory::Enums::Name(type));
            continue;
        }
        // Set without notifying, because the listener from Awake would otherwise save the flags
        // and reload the equipment for each toggle.
        toggle->second->SetIsOnWithoutNotify(isShown);
    }
    LoadInventoryItems();
    LoadEquipmentItems();
    if (Engine::Text* name = TxtName.Get()) name->Content = PlayFabMN::GetName();
    StartRoutine(Tutorial());
}

void UIEquipmentController::ClosePanel() {
    UIPanelController::ClosePanel();
    if (_closeTutorialOnClose) {
        // Cleared so that a later close of this screen does not shut a tutorial that something
        // else has opened.
        _closeTutorialOnClose = false;
        Vantor::Tutorial::UITutorialController::Close();
    }
}

// Sorts pointers, so the saved order of the inventory stays as it is, and returns copies. A rare
// Cap, an epic Bow and a rare Axe come out as Bow, Axe, Cap; items equal in rarity and name keep
// their inventory order.
std::vector<std::optional<UIEquipmentController::Item>> UIEquipmentController::SortedInventory() {
    std::vector<const Item*> sorted;
    for (const Item& item : InventoryItems) sorted.push_back(&item);
    std::stable_sort(sorted.begin(), sorted.end(), [](const Item* a, const Item* b) {
        const ItemParams &pa = a->Params(), &pb = b->Params();
        if (pa.Rarity != pb.Rarity) return pa.Rarity > pb.Rarity;
        return pa.Name < pb.Name;
    });
    std::vector<std::optional<Item>> list;
    for (const Item* item : sorted) list.emplace_back(*item);
    const auto& catalogue = ItemCollection::Instance();
    // The test for a positive number also keeps a negative setting from turning into a huge
    // unsigned size.
    const size_t slots = catalogue && catalogue->DefaultItemSlot > 0 ? size_t(catalogue->DefaultItemSlot) : 0;
    // Pads with empty entries, which become empty cells: 3 items and 20 slots give 17 of them. A
    // longer inventory is never cut.
    if (list.size() < slots) list.resize(slots);
    return list;
}

void UIEquipmentController::LoadInventoryItems() {
    if (UIEquipmentInventory* inventory = UiInventory.Get()) inventory->SetUp(SortedInventory());
}

void UIEquipmentController::LoadEquipmentItems() {
    Platform::Rig::CharacterRig* character = Character.Get();
    if (character) {
        std::string appearance;
        // The loop below only puts items on, so the rig starts from a bare look; otherwise an item
        // taken off or hidden would remain visible. The slots are emptied for the same reason.
        character->SetAppearance({});
        if (HasRecord(KEY_CHARACTER_4D) && PlayFabMN::TryGetUserData(KEY_CHARACTER_4D, appearance))
            character->ImportAppearance(appearance);
    }
    for (auto& [type, slot] : Slots)
        if (slot) slot->SetEmpty();
    for (const Item& item : EquipmentItems) {
        const ItemParams& params = item.Params();
        // A hidden type is left off the hero only. It still fills its slot and counts in the
        // totals.
        if (character && IsShown(params.Type)) character->EquipItem(Inventory::Enums::Name(params.Type), params.Id);
        auto slot = Slots.find(params.Type);
        if (slot == Slots.end() || !slot->second) {
            Engine::Log::Warning("Equipment screen: no slot for {}", Inventory::Enums::Name(params.Type));
            continue;
        }
        slot->second->SetUp(&item);
    }
    // Must run before the texts are set, as they read the totals it makes.
    UpdateEquippedItemsEffects();
    // Takes the first entry of the property, as FirstValue does, but shows its text; a missing or
    // empty value reads as 0.
    auto valueText = [](PropertyId id) {
        for (const Property& property : EquipmentProperties)
            if (property.Id == id) return property.Value.empty() ? std::string("0") : property.Value;
        return std::string("0");
    };
    if (Engine::Text* text = TxtAttack.Get()) text->Content = valueText(PropertyId::Damage);
    if (Engine::Text* text = TxtHp.Get()) text->Content = valueText(PropertyId::HealthMax);
}

void UIEquipmentController::OnSlotClicked(UIItemEquipmentControl& slot) {
    UIItemDetail* detail = UiItemDetail.Get();
    if (!slot.Item() || !detail) return;
    // A copy, because the callback below runs later, when the slot may hold something else, and
    // UnEquip erases the listed item.
    const Item item = *slot.Item();
    if (item.Params().Type == ItemType::Weapon) {
        detail->OpenForInfo(item);  // the weapon is only ever replaced
        return;
    }
    Engine::Ref<UIEquipmentController> self(this);
    // Set before the popup opens, replacing the callback of an earlier click. The item is taken
    // off even if the screen has gone; only the redraw needs the screen.
    detail->OnUnEquip = [self, item] {
        UnEquip(item);
        if (!self) return;
        if (self->UiItemDetail) self->UiItemDetail->Close();
        self->LoadEquipmentItems();
        self->LoadInventoryItems();
    };
    detail->OpenForUnEquip(item);
}

void UIEquipmentController::OnInventoryClicked(UIItemEquipmentControl& cell) {
    UIItemDetail* detail = UiItemDetail.Get();
    if (!cell.Item() || !detail) return;
    const Item item = *cell.Item();
    Engine::Ref<UIEquipmentController> self(this);
    // The equipment is reloaded as well as the grid, because Equip may send a worn item back and
    // does not recompute the totals itself.
    detail->OnEquip = [self, item] {
        Equip(item);
        if (!self) return;
        if (self->UiItemDetail) self->UiItemDetail->Close();
        self->LoadEquipmentItems();
        self->LoadInventoryItems();
    };
    detail->OpenForEquip(item);
}

Engine::Routine UIEquipmentController::Tutorial() {
    using Vantor::Tutorial::TutorialSteps;
    using Vantor::Tutorial::TypeTutorial;
    using Vantor::Tutorial::UITutorialController;
    // The predicates hold only `this`: the routine belongs to this screen and ends with it.
    co_await Engine::NextFrame();
    // Only the Inventory step is checked: once it is done, the whole sequence is skipped.
    if (UITutorialController::CheckDoneTutorial(TypeTutorial::Inventory)) co_return;
    UITutorialController::Open(TutorialSteps::Info(TypeTutorial::Inventory, RectOf(UiInventory.Get())));
    // The first step lasts until the player opens an item. The next waits for that popup to close,
    // since it would stand over the slots being pointed at.
    co_await Engine::WaitUntil([this] { return IsDetailOpen(); });
    UITutorialController::Close();
    co_await Engine::WaitUntil([this] { return !IsDetailOpen(); });
    UITutorialController::Open(TutorialSteps::Info(TypeTutorial::Equipment, RectOf(SlotsContainer.Get()),
                                                   NodeOf(BtnOpenPropertiesDetail.Get())));
    // Either popup completes this step: an item pressed in the spotlighted area or the info
    // button.
    co_await Engine::WaitUntil([this] { return IsDetailOpen() || IsStatsOpen(); });
    UITutorialController::Close();
    co_await Engine::WaitUntil([this] { return !IsStatsOpen(); });
    UITutorialController::Open(TutorialSteps::Info(TypeTutorial::GoMerge, RectOf(BtnMerge.Get())));
    // The last step waits for nothing here. It stays up until the screen closes, and this flag
    // tells ClosePanel to take it down then.
    _closeTutorialOnClose = true;
}

// A screen without the popup reads as closed.
bool UIEquipmentController::IsDetailOpen() const { return UiItemDetail && UiItemDetail->IsOpen(); }

bool UIEquipmentController::IsStatsOpen() const { return UiPropertiesDetail && UiPropertiesDetail->IsOpen(); }

}  // namespace Vantor::Equipment
