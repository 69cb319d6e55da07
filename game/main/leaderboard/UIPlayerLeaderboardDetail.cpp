/*
 * Fetches another player's records and account name and lays them out in a popup. Open stores the
 * player id, blanks the previous profile, sends two independent requests and shows the popup
 * without waiting; neither answer depends on the other. The records go to SetUpProfile, which
 * first parses them into members and then lets LoadEquipment and LoadAchievements draw from those
 * members, so the order matters. A record that does not parse is logged, and the remaining ones
 * are still shown.
 */
#include "game/main/leaderboard/UIPlayerLeaderboardDetail.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "game/core/mn/GameResourceInfo.h"
#include "game/inventory/enums/EnumNames.h"
#include "game/main/TypeResource.h"
#include "game/main/equipment/UIEquipmentController.h"
#include "game/main/leaderboard/LeaderboardStandIn.h"
#include "game/main/mission/MissionDataSO.h"
#include "platform/backend/BackendClient.h"

namespace Vantor::Leaderboard {

using Equipment::UIEquipmentController;
using Inventory::Enums::PropertyId;
using Platform::Backend::BackendClient;
using Platform::Backend::BackendError;

namespace {

// The record's value read as JSON; nothing (logged) when it is absent or unreadable.
std::optional<Engine::Json::Value> ReadRecord(const UIPlayerLeaderboardDetail::Records& records, const std::string& key) {
    auto it = records.find(key);
    // A missing record returns without a log line; only text that fails to parse is logged.
    if (it == records.end()) return std::nullopt;
    try {
        return Engine::Json::Value::parse(it->second.Value);
    } catch (const std::exception& e) {
        Engine::Log::Error("Profile: record {} does not read: {}", key, e.what());
        return std::nullopt;
    }
}

// The first property with the id decides and later ones are ignored. A missing property and an
// empty value both read as "0", so the label is not left blank.
std::string FirstValueText(const std::vector<UIPlayerLeaderboardDetail::Property>& properties, PropertyId id) {
    for (const auto& property : properties)
        if (property.Id == id) return property.Value.empty() ? std::string("0") : property.Value;
    return "0";
}

}  // namespace

void UIPlayerLeaderboardDetail::Awake() {
    // The listeners read the property lists when tapped, not when hooked, so they open the totals
    // of the profile loaded last.
    Engine::Ref<UIPlayerLeaderboardDetail> self(this);
    if (BtnInfoEquipment)
        BtnInfoEquipment->OnClick.AddListener([self] {
            if (self && self->UiPropertiesDetail) self->UiPropertiesDetail->Open(self->_equipmentProperties);
        });
    if (BtnInfoRune)
        BtnInfoRune->OnClick.AddListener([self] {
            if (self && self->UiPropertiesDetail) self->UiPropertiesDetail->Open(self->_runeProperties);
        });
    for (auto& button : BtnCloses)
        if (button)
            button->OnClick.AddListener([self] {
                if (self) self->Close();
            });
}

// Empties the stored profile and then redraws from it: LoadEquipment and LoadAchievements run on
// empty lists, which empties the slots, sets attack and health to "0" and the progress to 0 with
// the same code that fills them.
void UIPlayerLeaderboardDetail::Clear() {
    _character4D.clear();
    _equipmentItems.clear();
    _showEquipmentItems.clear();
    _equipmentProperties.clear();
    _runeProperties.clear();
    _achievementMissions.clear();
    if (Engine::Text* text = TxtName.Get()) text->Content.clear();
    if (Engine::Text* text = TxtLevel.Get()) text->Content = "0";
    LoadEquipment();
    LoadAchievements();
    for (auto& view : UiRuneSlots)
        if (view) view->SetActive(false);
}

void UIPlayerLeaderboardDetail::Open(const std::string& playerId) {
    // Must be set before the requests go out, because current() compares the id captured by each
    // answer with this member. Open "A", then "B" before A's answers arrive: they hold "A", find
    // "B" here and are dropped.
    _playerId = playerId;
    Clear();
    Engine::Ref<UIPlayerLeaderboardDetail> self(this);
    // An answer counts only while the popup still shows the player it was asked for.
    auto current = [self, playerId] { return self && self->_playerId == playerId; };

    Platform::Backend::GetUserDataRequest request;
    request.PlayFabId = playerId;
    // These are the keys SetUpProfile looks up; a further record read there has to be requested
    // here too.
    request.Keys = std::vector<std::string>{UIEquipmentController::KEY_EQUIPMENT_ITEMS,
                                            UIEquipmentController::KEY_SHOW_EQUIPMENT_ITEMS,
                                            KEY_ACHIEVEMENT_MISSIONS,
                                            UIEquipmentController::KEY_CHARACTER_4D,
                                            Main::NameOf(Main::TypeResource::LEVEL),
                                            KEY_EQUIPMENT_RUNES};
    BackendClient::Default().GetUserData(
        request,
        [self, current, playerId](const Records& records) {
            if (!current()) {
                Engine::Log::Info("Profile: records of {} arrived after another profile was opened", playerId);
                return;
            }
            self->SetUpProfile(records);
        },
        [playerId](const BackendError&) { Engine::Log::Error("Error get player data:{}", playerId); });

    // The name comes from the account info, not from the records. If this request fails, the label
    // stays empty as Clear left it.
    BackendClient::Default().GetAccountInfo(
        playerId,
        [self, current, playerId](const Platform::Backend::UserAccountInfo& info) {
            if (!current()) {
                Engine::Log::Info("Profile: the name of {} arrived after another profile was opened", playerId);
                return;
            }
            // The player's own text: shown as it stands.
            if (Engine::Text* text = self->TxtName.Get()) text->Content = info.TitleInfo.DisplayName;
        },
        [playerId](const BackendError&) { Engine::Log::Error("Error get player name:{}", playerId); });

    // Does not wait for the answers, so after a failed request the popup stays open with the
    // cleared values.
    GetNode().SetActive(true);
}

void UIPlayerLeaderboardDetail::SetUpProfile(const Records& records) {
    // The record's JSON value is itself a string, kept unparsed because ImportAppearance takes it
    // in that form.
    if (auto value = ReadRecord(records, UIEquipmentController::KEY_CHARACTER_4D); value && value->is_string())
        _character4D = value->get<std::string>();
    if (auto value = ReadRecord(records, UIEquipmentController::KEY_EQUIPMENT_ITEMS)) {
        std::vector<Item> items;
        try {
            value->get_to(items);
        } catch (const std::exception& e) {
            Engine::Log::Error("Profile: record {} does not read: {}", UIEquipmentController::KEY_EQUIPMENT_ITEMS,
                               e.what());
        }
        // LoadEquipment calls Params() on the items without checking them, so the list has to pass
        // through KnownItems before it is stored.
        _equipmentItems = UIEquipmentController::KnownItems(std::move(items), UIEquipmentController::KEY_EQUIPMENT_ITEMS);
    }
    auto flags = ReadRecord(records, UIEquipmentController::KEY_SHOW_EQUIPMENT_ITEMS);
    // An absent or unreadable record is passed on as a default JSON value, so the flags of an
    // earlier profile are replaced in that case too.
    _showEquipmentItems = UIEquipmentController::ReadShowFlags(flags ? *flags : Engine::Json::Value());
    if (auto value = ReadRecord(records, KEY_ACHIEVEMENT_MISSIONS); value && value->is_array()) {
        _achievementMissions.clear();
        for (const auto& mission : *value) {
            // A malformed entry is skipped by itself, so the rest of the list still loads.
            if (!mission.is_object() || !mission.contains("ID") || !mission["ID"].is_string()) continue;
            // Progress that is missing or not an integer counts as 0: a mission with
            // "QuantityProgress": 2.5 is kept with 0.
            const auto& progress = mission.value("QuantityProgress", Engine::Json::Value(0));
            _achievementMissions.emplace_back(mission["ID"].get<std::string>(),
                                              progress.is_number_integer() ? progress.get<int>() : 0);
        }
    }
    // Drawing starts only now because LoadEquipment needs the appearance, the items and the show
    // flags together.
    LoadEquipment();
    LoadAchievements();
    LoadRunes(records);
    LoadLevel(records);
}

void UIPlayerLeaderboardDetail::LoadEquipment() {
    Platform::Rig::CharacterRig* rig = Character.Get();
    if (rig) {
        // The reset comes before the import and the equipping, since it would undo both; it also
        // removes what the previous profile wore.
        rig->SetAppearance(Platform::Rig::RigAppearance{});
        if (!_character4D.empty()) rig->ImportAppearance(_character4D);
    }
    for (auto& [type, slot] : Slots)
        if (slot) slot->SetEmpty();
    std::vector<Property> totals;
    for (const Item& item : _equipmentItems) {
        const auto& params = item.Params();  // the list holds known items only
        // A type without a flag is worn; only an explicit false keeps it off the character. The
        // slot and the totals ignore the flag, so a hidden item still fills its slot and counts
        // towards attack and health.
        auto shown = _showEquipmentItems.find(params.Type);
        if (rig && (shown == _showEquipmentItems.end() || shown->second))
            rig->EquipItem(Inventory::Enums::Name(params.Type), params.Id);
        if (auto slot = Slots.find(params.Type); slot != Slots.end() && slot->second) slot->second->SetUp(&item);
        // Feeds the sum so far back in with the next item's list: for items a and b, the second
        // pass adds b's properties to those of a.
        totals = UIEquipmentController::SumProperties({totals, params.Properties});
    }
    _equipmentProperties = std::move(totals);
    if (Engine::Text* text = TxtAttack.Get()) text->Content = FirstValueText(_equipmentProperties, PropertyId::Damage);
    if (Engine::Text* text = TxtHp.Get()) text->Content = FirstValueText(_equipmentProperties, PropertyId::HealthMax);
}

void UIPlayerLeaderboardDetail::LoadAchievements() {
    // Row i shows kind i, and the shorter list ends the loop: three kinds with two rows fill two
    // rows.
    for (size_t i = 0; i < TypeAchievements.size() && i < UiAchievementPlayerDetails.size(); ++i) {
        UIAchievementPlayerDetail* row = UiAchievementPlayerDetails[i].Get();
        if (!row) continue;
        int progress = 0;
        // Without a table no record can be matched, and the rows show 0.
        const auto& table = Missions::MissionDataSO::Instance();
        for (const auto& [id, quantity] : _achievementMissions) {
            // Records of missions the table no longer has are left out.
            const Missions::MissionData* mission = table ? table->GetMissionData(id) : nullptr;
            // The first matching record in record order wins. If two missions of this kind have
            // progress 4 and 9, in that order, the row shows 4.
            if (mission && Missions::NameOf(mission->TypeMission) == TypeAchievements[i]) {
                progress = quantity;
                break;
            }
        }
        row->SetUp(TypeAchievements[i], progress);
    }
}

void UIPlayerLeaderboardDetail::LoadRunes(const Records& records) {
    for (auto& view : UiRuneSlots)
        if (view) view->SetActive(false);
    _runeProperties.clear();
    // The record is handed on as raw text instead of being parsed here, and an absent one as an
    // empty string.
    auto it = records.find(KEY_EQUIPMENT_RUNES);
    LeaderboardStandIn::LoadProfileRunes(it == records.end() ? std::string() : it->second.Value);
}

void UIPlayerLeaderboardDetail::LoadLevel(const Records& records) {
    // An absent or unreadable record leaves the label as it was, which after Open is the "0"
    // written by Clear.
    auto value = ReadRecord(records, Main::NameOf(Main::TypeResource::LEVEL));
    if (!value) return;
    try {
        Core::GameResources::GameResourceInfo level;
        // The conversion can throw, so the label is written only after it succeeds.
        value->get_to(level);
        if (Engine::Text* text = TxtLevel.Get()) text->Content = fmt::format("{}", level.Value);
    } catch (const std::exception& e) {
        Engine::Log::Error("Profile: record LEVEL does not read: {}", e.what());
    }
}

}  // namespace Vantor::Leaderboard
