#pragma once
// BattleData: every data table of the battle, loaded and checked together. The game starts only when all of
// them load; each problem has been logged as "<file>: <field>: <problem>".
#include <memory>
#include <optional>

#include "game/gameplay/gameplay/PrefabTemplates.h"
#include "game/gameplay/map/MapDataSO.h"
#include "game/gameplay/monster/MonsterDataSO.h"
#include "game/gameplay/pickup/PickupDataSO.h"
#include "game/gameplay/player/PlayerData.h"
#include "game/gameplay/skill/SkillDataSO.h"

namespace Vantor::GamePlay {

struct BattleData {
    static constexpr const char* MAPS = "maps";
    static constexpr const char* HERO = "hero";
    static constexpr const char* TEMPLATES = "templates";
    static constexpr const char* SKILLS = "skills";

    std::shared_ptr<const Map::MapDataSO> Maps;
    std::shared_ptr<const Monster::MonsterDataSO> Monsters;  // the table the maps name
    std::shared_ptr<const Pickup::PickupDataSO> Pickups;     // the table the maps name
    std::shared_ptr<const Player::PlayerData> Hero;
    std::shared_ptr<const PrefabTemplatesSO> Templates;
    std::shared_ptr<const Skill::SkillDataSO> Skills;

    // All tables, or nothing when any of them is missing or invalid, or when the hero or a creature starts
    // with a skill the skill table lacks or at a level past its last.
    static std::optional<BattleData> Load();
    // Those skill references of loaded tables; false (each problem logged) when one is bad.
    static bool CheckSkills(const BattleData& data);
};

}  // namespace Vantor::GamePlay
