#include "game/gameplay/gameplay/BattleData.h"

#include "engine/core/Assets.h"

namespace Vantor::GamePlay {

std::optional<BattleData> BattleData::Load() {
    BattleData data;
    data.Maps = Engine::Assets::Load<Map::MapDataSO>(MAPS);
    if (data.Maps) {
        data.Monsters = Engine::Assets::Load<Monster::MonsterDataSO>(data.Maps->MonsterTable);
        data.Pickups = Engine::Assets::Load<Pickup::PickupDataSO>(data.Maps->PickupTable);
    }
    data.Hero = Engine::Assets::Load<Player::PlayerData>(HERO);
    data.Templates = Engine::Assets::Load<PrefabTemplatesSO>(TEMPLATES);
    data.Skills = Engine::Assets::Load<Skill::SkillDataSO>(SKILLS);
    if (!data.Maps || !data.Monsters || !data.Pickups || !data.Hero || !data.Templates || !data.Skills) return std::nullopt;
    return data;
}

}  // namespace Vantor::GamePlay
