#pragma once
// UIPlayerLeaderboardDetail: another player's profile, a popup inside the leaderboard screen shown and hidden
// in place: their dressed character, equipped items in their slots, attack and health totals, level, name,
// achievement progress and rune views, all read from that player's public records on demand. Each Open
// clears what an earlier profile showed, and answers that arrive for a player other than the one last
// opened are dropped. Set the fields in the scene's builder, before the creation step.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/inventory/data/Item.h"
#include "game/inventory/data/Property.h"
#include "game/inventory/enums/ItemType.h"
#include "game/main/equipment/UIItemEquipmentControl.h"
#include "game/main/equipment/UIPropertiesDetail.h"
#include "game/main/leaderboard/UIAchievementPlayerDetail.h"
#include "platform/backend/BackendTypes.h"
#include "platform/rig/CharacterRig.h"

namespace Vantor::Leaderboard {

class UIPlayerLeaderboardDetail : public Engine::Behaviour {
public:
    using Item = Inventory::Data::Item;
    using ItemType = Inventory::Enums::ItemType;
    using Property = Inventory::Data::Property;
    using Records = std::map<std::string, Platform::Backend::UserDataRecord>;

    static constexpr const char* KEY_ACHIEVEMENT_MISSIONS = "ACHIEVEMENT_MISSIONS";
    static constexpr const char* KEY_EQUIPMENT_RUNES = "EQUIPMENT_RUNES";

    std::vector<Engine::Ref<Engine::Button>> BtnCloses;
    Engine::Ref<Platform::Rig::CharacterRig> Character;
    std::map<ItemType, Engine::Ref<Equipment::UIItemEquipmentControl>> Slots;
    Engine::Ref<Equipment::UIPropertiesDetail> UiPropertiesDetail;
    Engine::Ref<Engine::Button> BtnInfoEquipment;
    Engine::Ref<Engine::Button> BtnInfoRune;
    Engine::Ref<Engine::Text> TxtAttack;
    Engine::Ref<Engine::Text> TxtHp;
    Engine::Ref<Engine::Text> TxtLevel;
    Engine::Ref<Engine::Text> TxtName;
    std::vector<std::string> TypeAchievements;  // mission kinds (member names) whose progress is shown
    std::vector<Engine::Ref<UIAchievementPlayerDetail>> UiAchievementPlayerDetails;  // one per kind
    std::vector<Engine::Ref<Engine::Node>> UiRuneSlots;

    // Fetches and shows the player's profile; the popup shows at once and fills in as the answers arrive.
    void Open(const std::string& playerId);
    void Close() { GetNode().SetActive(false); }
    bool IsOpen() const { return GetNode().ActiveInHierarchy(); }
    // Shows the profile from that player's records (by key; each value a JSON text).
    void SetUpProfile(const Records& records);

    const std::string& PlayerId() const { return _playerId; }
    const std::string& Character4D() const { return _character4D; }
    const std::vector<Item>& EquipmentItems() const { return _equipmentItems; }
    const std::vector<Property>& EquipmentProperties() const { return _equipmentProperties; }
    const std::vector<Property>& RuneProperties() const { return _runeProperties; }

protected:
    void Awake() override;

private:
    void Clear();
    void LoadEquipment();
    void LoadAchievements();
    void LoadRunes(const Records& records);
    void LoadLevel(const Records& records);

    std::string _playerId;
    std::string _character4D;
    std::vector<Item> _equipmentItems;
    std::map<ItemType, bool> _showEquipmentItems;
    std::vector<Property> _equipmentProperties;
    std::vector<Property> _runeProperties;
    std::vector<std::pair<std::string, int>> _achievementMissions;  // mission id, progress, in record order
};

}  // namespace Vantor::Leaderboard
