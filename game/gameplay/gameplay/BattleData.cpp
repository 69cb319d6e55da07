/*
 * Loads the battle's tables and returns them as one set or not at all. Load reads the maps first,
 * because they name the monster and pickup tables, and then passes the complete set to
 * CheckSkills, which compares the skill references across tables.
 */
#include "game/gameplay/gameplay/BattleData.h"

#include "engine/core/Assets.h"
#include "engine/core/Log.h"

namespace Vantor::GamePlay {

// Dereferences Maps, Hero, Monsters and Skills unchecked, so they must be loaded. Both reports are
// filled before the result is decided, so a bad hero doesn't hide bad monsters.
bool BattleData::CheckSkills(const BattleData& data) {
    Engine::ValidationReport hero(Engine::Assets::FileName(HERO));
    data.Skills->CheckOwnedSkills(data.Hero->Skills, TypeCreature::Player, "Skills", hero);
    Engine::ValidationReport monsters(Engine::Assets::FileName(data.Maps->MonsterTable));
    for (size_t i = 0; i < data.Monsters->MonstersData.size(); ++i)
        data.Skills->CheckOwnedSkills(data.Monsters->MonstersData[i].Skills, TypeCreature::Monster,
                                      fmt::format("MonstersData[{}].Skills", i), monsters);
    for (const auto* report : {&hero, &monsters})
        for (const auto& error : report->Errors()) Engine::Log::Error(error);
    return hero.Ok() && monsters.Ok();
}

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
    // Tested after the loads rather than between them, so one start attempts the other tables even
    // when one fails.
    if (!data.Maps || !data.Monsters || !data.Pickups || !data.Hero || !data.Templates || !data.Skills)
        return std::nullopt;
    if (!CheckSkills(data)) return std::nullopt;
    return data;
}

}  // namespace Vantor::GamePlay
