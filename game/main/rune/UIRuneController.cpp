/*
 * Keeps the owned and the equipped runes in static lists, moves runes between them, saves them and
 * adds up what the equipped ones give. Init fills the lists from the saved records and must run
 * before anything else uses them. The screen half draws the lists: a click opens the detail popup,
 * whose callback calls Equip or UnEquip, and SetUp then redraws the widgets and recomputes the
 * totals. As the lists and totals are static, they outlive the screen, and a callback can still
 * change them after the screen is gone.
 */
#include "game/main/rune/UIRuneController.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "game/core/mn/PlayFabMN.h"
#include "game/core/scripts/ExtensionMN.h"
#include "game/inventory/enums/EnumNames.h"
#include "game/main/VantorResourcesMN.h"
#include "game/main/base/RarityRoll.h"
#include "game/main/equipment/UIEquipmentController.h"
#include "game/main/leaderboard/UILeaderboardController.h"
#include "game/main/notification/NotificationMN.h"
#include "game/main/rune/RuneDataSO.h"
#include "game/main/mission/UIMissionController.h"
#include "game/main/rune/RunePropertyInfo.h"
#include "game/main/rune/RuneSkillInfo.h"

namespace Vantor::Rune {

using Core::PlayFab::PlayFabMN;

namespace {

// Without a table this gives an empty list. The pointers lead into the shared table, so they stay
// valid after the returned vector is gone.
std::vector<const RuneData*> DefinitionsOf(Inventory::Enums::ItemRarity rarity) {
    const auto& table = RuneDataSO::Instance();
    return table ? table->GetRuneDatas(rarity) : std::vector<const RuneData*>{};
}

// The runes of a record; an unreadable record is logged by the read and gives none (it is not written over
// until the list changes).
std::vector<Vantor::Rune::Rune> ReadRunes(const char* key) {
    return PlayFabMN::GetUserData<std::vector<Vantor::Rune::Rune>>(key);
}

// Matches by UniqueId, since several owned runes can share one definition Id. The predicate holds
// a reference to rune and must not outlive it.
auto SameRune(const Vantor::Rune::Rune& rune) {
    return [&rune](const Vantor::Rune::Rune& other) { return other.UniqueId == rune.UniqueId; };
}

}  // namespace

// The table comes first because the effects look up each rune's definition. Without a table the
// lists are still read, so owned runes are kept.
void UIRuneController::Init() {
    if (!RuneDataSO::Install()) Engine::Log::Error("Runes: no rune table; every rune shows empty and adds nothing");
    InventoryRunes = ReadRunes(KEY_INVENTORY_RUNES);
    EquipmentRunes = ReadRunes(KEY_EQUIPMENT_RUNES);
    UpdateEquippedRuneEffects();
}

// Rebuilds both totals from nothing, so it can be repeated without adding a rune twice. Skill
// levels add up across runes: levels 2 and 3 of one skill give 5.
void UIRuneController::UpdateEquippedRuneEffects() {
    std::vector<Property> totals;
    RunesSkills.clear();
    for (const Vantor::Rune::Rune& rune : EquipmentRunes) {
        const RuneData* data = rune.Data();
        // Such a rune stays equipped and still takes up a slot.
        if (!data) {
            Engine::Log::Error("Runes: equipped rune {} has no definition {}; it adds nothing", rune.UniqueId, rune.Id);
            continue;
        }
        if (data->TypeRune == TypeRune::Property) {
            // The running totals go in together with this rune's lines and come back as the new
            // totals, so the sum builds up rune by rune.
            if (const auto* info = data->GetInfo<RunePropertyInfo>())
                totals = Equipment::UIEquipmentController::SumProperties({totals, info->Properties});
        } else if (const auto* info = data->GetInfo<RuneSkillInfo>()) {
            for (const auto& [typeSkill, level] : info->Skills) RunesSkills[typeSkill] += level;
        }
    }
    RunesProperties = std::move(totals);
    Leaderboard::UILeaderboardController::UpdateTotalRarity();
}

// Stores the runes first, then reports them to the missions and raises the new-rune mark. Two
// runes of one rarity and one without a definition report CollectRunes 3 and that rarity's mission
// 2. An empty list still saves, reports 0 and raises the mark.
void UIRuneController::GainInventoryItems(const std::vector<Vantor::Rune::Rune>& runes) {
    InventoryRunes.insert(InventoryRunes.end(), runes.begin(), runes.end());
    SaveInventoryRunes();
    using Missions::TypeMission;
    Missions::UIMissionController::Updates updates{{TypeMission::CollectRunes, int(runes.size())}};
    for (const Vantor::Rune::Rune& rune : runes) {
        const RuneData* data = rune.Data();
        if (!data) continue;  // an unknown rune counts only as a rune
        // CollectCommonRunes and the next five follow the rarities in order.
        const auto type = TypeMission(int(TypeMission::CollectCommonRunes) + int(data->Rarity));
        // Starts after the first entry, which holds the total and is not a rarity group.
        auto group = std::find_if(updates.begin() + 1, updates.end(), [&](const auto& u) { return u.first == type; });
        if (group != updates.end()) ++group->second;
        else updates.emplace_back(type, 1);
    }
    Missions::UIMissionController::IncreaseMissionProgress(updates);
    Notification::NotificationMN::Set(Notification::TypeNotification::NewRune, true);
}

// Makes the runes for all the rarities before handing them over, so there is one save and one
// mission report for the whole batch.
std::vector<Vantor::Rune::Rune> UIRuneController::AddRandomInventoryRunes(const RuneMysteries& runeMysteries) {
    std::vector<Vantor::Rune::Rune> made;
    for (const auto& [rarity, count] : runeMysteries) {
        if (count < 0) {
            Engine::Log::Warning("Runes: a negative count of {} runes is skipped", Inventory::Enums::Name(rarity));
            continue;
        }
        for (const RuneData* data : Core::Extension::ExtensionMN::RandomValues(DefinitionsOf(rarity), count))
            made.emplace_back(data->ID, 0);
    }
    GainInventoryItems(made);
    return made;
}

std::vector<Vantor::Rune::Rune> UIRuneController::AddRandomInventoryRunes(int quantity, const DropRates& dropRates) {
    std::vector<Vantor::Rune::Rune> made;
    // Nothing to draw means no save, no mission report and no new-rune mark.
    if (quantity <= 0) return made;
    // The draw below dereferences its pick at once, so rates that could land on a rarity without
    // definitions have to be refused beforehand. The lambda tells the check which rarities have
    // runes.
    if (!MainBase::RarityRoll::IsValid(
            dropRates, [](ItemRarity rarity) { return !DefinitionsOf(rarity).empty(); }, "Runes", "rune")) {
        Engine::Log::Error("Runes: the random runes are refused");
        return made;
    }
    for (int i = 0; i < quantity; ++i)
        made.emplace_back(Core::Extension::ExtensionMN::RandomValue(DefinitionsOf(MainBase::RarityRoll::Draw(dropRates)))->ID, 0);
    GainInventoryItems(made);
    return made;
}

// Reads the account level on each call, so a level gained since the last call counts at once.
int UIRuneController::OpenSlotCount() {
    const auto& table = RuneDataSO::Instance();
    if (!table) {
        Engine::Log::Error("Runes: no rune table; no rune slot is open");
        return 0;
    }
    return table->GetMaxRuneSlot(Main::VantorResourcesMN::Level());
}

// False means either that no slot is free or that the rune is not in the inventory; with 3 open
// slots and 3 equipped runes it stops before the search. The totals are not recomputed here: the
// screen does that through SetUp, and any other caller must call UpdateEquippedRuneEffects itself.
bool UIRuneController::Equip(const Vantor::Rune::Rune& rune) {
    if (int(EquipmentRunes.size()) >= OpenSlotCount()) return false;
    auto owned = std::find_if(InventoryRunes.begin(), InventoryRunes.end(), SameRune(rune));
    if (owned == InventoryRunes.end()) {
        Engine::Log::Error("Runes: rune {} is not in the inventory and is not equipped", rune.UniqueId);
        return false;
    }
    // The stored rune is copied, not the argument, and this must come before the erase, which
    // invalidates owned.
    EquipmentRunes.push_back(*owned);
    InventoryRunes.erase(owned);
    SaveEquipmentAndInventory();
    return true;
}

// The rune goes to the end of the inventory. As with Equip, the totals stay as they were until
// UpdateEquippedRuneEffects runs.
void UIRuneController::UnEquip(const Vantor::Rune::Rune& rune) {
    auto worn = std::find_if(EquipmentRunes.begin(), EquipmentRunes.end(), SameRune(rune));
    if (worn == EquipmentRunes.end()) {
        Engine::Log::Error("Runes: rune {} is not equipped", rune.UniqueId);
        return;
    }
    InventoryRunes.push_back(*worn);
    EquipmentRunes.erase(worn);
    SaveEquipmentAndInventory();
}

// Pads the list with empty cells up to DefaultRuneSlot and does not cut it: with 21 cells, 4 runes
// give 17 empty ones, while 30 runes give 30 entries.
std::vector<std::optional<Vantor::Rune::Rune>> UIRuneController::InventoryView() {
    std::vector<std::optional<Vantor::Rune::Rune>> view(InventoryRunes.begin(), InventoryRunes.end());
    const auto& table = RuneDataSO::Instance();
    const size_t cells = table ? size_t(table->DefaultRuneSlot) : 0;
    if (view.size() < cells) view.resize(cells);
    return view;
}

void UIRuneController::SaveEquipmentRunes() { PlayFabMN::SetUserData(KEY_EQUIPMENT_RUNES, EquipmentRunes); }

void UIRuneController::SaveInventoryRunes() { PlayFabMN::SetUserData(KEY_INVENTORY_RUNES, InventoryRunes); }

// Both records go out in one call because a move changes both; saving one alone would leave the
// rune in both lists or in neither.
void UIRuneController::SaveEquipmentAndInventory() {
    PlayFabMN::SetUserData({{KEY_EQUIPMENT_RUNES, Engine::Json::ToText(EquipmentRunes)},
                            {KEY_INVENTORY_RUNES, Engine::Json::ToText(InventoryRunes)}});
}

// --- the screen

void UIRuneController::Awake() {
    UIResourcePanelController::Awake();
    // The callbacks hold this reference and test it before use, as the screen may be destroyed
    // before they run.
    Engine::Ref<UIRuneController> self(this);
    for (auto& slot : Slots)
        if (UIRuneSlot* widget = slot.Get())
            widget->OnClick = [self](UIRuneSlot& clicked) {
                if (self) self->OnSlotClicked(clicked);
            };
    if (UIRuneInventory* inventory = UiInventory.Get())
        inventory->OnClick = [self](UIRuneSlot& clicked) {
            if (self) self->OnInventoryClicked(clicked);
        };
    if (Engine::Button* button = BtnOpenPropertiesDetail.Get())
        button->OnClick.AddListener([self] {
            // Reads the totals at the moment of the click, so the popup shows the latest ones.
            if (self && self->UiPropertiesDetail) self->UiPropertiesDetail->Open(RunesProperties);
        });
    // The label is hidden through its alpha, which is what ShowErrorEquip fades.
    if (Engine::Text* text = TxtErrorEquip.Get()) text->Color.a = 0.0f;
}

// Showing the screen counts as having seen the new runes.
void UIRuneController::OnEnable() { Notification::NotificationMN::Set(Notification::TypeNotification::NewRune, false); }

void UIRuneController::SetUp() {
    LoadInventoryRunes();
    LoadEquipmentRunes();
}

void UIRuneController::LoadInventoryRunes() {
    if (UIRuneInventory* inventory = UiInventory.Get()) inventory->SetUp(InventoryView());
}

// Clears every slot, fills the first ones with the equipped runes, then locks those beyond the
// open count. Clearing comes first so that a slot that lost its rune or its lock does not keep the
// old look.
void UIRuneController::LoadEquipmentRunes() {
    for (auto& slot : Slots)
        if (UIRuneSlot* widget = slot.Get()) {
            widget->SetEmpty();
            if (widget->ObjectLock) widget->ObjectLock->SetActive(false);
        }
    if (EquipmentRunes.size() > Slots.size())
        Engine::Log::Error("Rune screen: {} runes are equipped but the screen has {} slots", EquipmentRunes.size(),
                           Slots.size());
    // Runes fill the slots from the first on without gaps, so removing one moves the later ones
    // forward by a slot.
    for (size_t i = 0; i < EquipmentRunes.size() && i < Slots.size(); ++i)
        if (UIRuneSlot* widget = Slots[i].Get()) widget->SetUp(&EquipmentRunes[i]);
    if (const auto& table = RuneDataSO::Instance()) {
        const int level = Main::VantorResourcesMN::Level();
        const int row = table->GetSlotRow(level);
        const auto& rows = table->LevelChangedMaxRuneSlots;
        const size_t open = row < 0 ? 0 : size_t(std::max(0, rows[size_t(row)].Value));
        for (size_t i = open; i < Slots.size(); ++i) {
            // Works because each row opens exactly one slot more. With rows (1, 2), (5, 3), (10,
            // 4) at level 1, row is 0 and open is 2: slot index 2 gets row 1 and shows level 5,
            // index 3 gets row 2 and shows level 10.
            const size_t next = size_t(row + 1) + (i - open);  // the row that opens this slot
            UIRuneSlot* widget = Slots[i].Get();
            if (!widget) continue;
            if (next < rows.size()) widget->SetLock(rows[next].Key);
            else Engine::Log::Error("Rune screen: no slot row opens slot {}", i + 1);
        }
    }
    UpdateEquippedRuneEffects();
}

void UIRuneController::OnSlotClicked(UIRuneSlot& slot) {
    UIRuneDetail* detail = UiRuneDetail.Get();
    if (!slot.Rune() || !detail) return;
    // A copy, because the popup's callback runs later, when the widget may show another rune or
    // none.
    const Vantor::Rune::Rune rune = *slot.Rune();
    Engine::Ref<UIRuneController> self(this);
    detail->OnUnEquip = [self, rune] {
        // Runs before the check of self, so the rune is moved and saved even if the screen is
        // gone; closing the popup and redrawing need the screen.
        UnEquip(rune);
        if (!self) return;
        if (self->UiRuneDetail) self->UiRuneDetail->Close();
        self->SetUp();
    };
    detail->OpenForUnEquip(rune);
}

void UIRuneController::OnInventoryClicked(UIRuneSlot& cell) {
    UIRuneDetail* detail = UiRuneDetail.Get();
    if (!cell.Rune() || !detail) return;
    const Vantor::Rune::Rune rune = *cell.Rune();
    Engine::Ref<UIRuneController> self(this);
    detail->OnEquip = [self, rune] {
        // On failure the popup stays open and the lists are unchanged. The same label is shown for
        // either cause of failure.
        if (!Equip(rune)) {
            if (self) self->ShowErrorEquip();
            return;
        }
        if (!self) return;
        if (self->UiRuneDetail) self->UiRuneDetail->Close();
        self->SetUp();
    };
    detail->OpenForEquip(rune);
}

void UIRuneController::ShowErrorEquip() {
    Engine::Text* text = TxtErrorEquip.Get();
    if (!text) return;
    // Stops a fade still running from an earlier attempt, which would otherwise go on lowering the
    // alpha set below. Each failed attempt thus starts again at full strength.
    Engine::Tweens::Kill(*text);
    text->GetNode().SetActive(true);
    text->Color.a = 1.0f;
    Engine::Tweens::FadeGraphic(*text, 0.0f, ERROR_FADE_SECONDS);
}

}  // namespace Vantor::Rune
