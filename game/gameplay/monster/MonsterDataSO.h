#pragma once
// MonsterDataSO: the monster table (data/monsters.json). A creature's monster index is the position of its
// entry in MonstersData; every other part of the battle names a kind by that index. Read-only at run time.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Json.h"
#include "game/gameplay/monster/MonsterData.h"

namespace Vantor::Monster {

class MonsterDataSO {
public:
    std::vector<MonsterData> MonstersData;
    std::string GolemData;  // Id of the entry the summoned golem uses; must be in MonstersData

    // Experience coin of a kill at `monsterLevel`: base * (level + 1) ^ power, rounded half to even.
    int GetMonsterExpDrop(int monsterLevel) const;
    // Gold coin before the match's gold bonus: base * (level + 1) ^ power, rounded half to even.
    int GetMonsterGoldDrop(int monsterLevel) const;
    // Account experience of a kill: base * level ^ power (level itself, so level 0 gives 0), not rounded.
    float GetMonsterRewardExpDrop(int monsterLevel) const;
    // Position of the golem entry in MonstersData; -1 when it is not there.
    int GetIndexGolemData() const;
    // Position of the entry with this Id; -1 when there is none.
    int IndexOf(std::string_view id) const;
    // The entry at `index`. Throws std::out_of_range outside the table.
    const MonsterData& GetMonsterData(int index) const;

    // The drop coefficients (data fields "_baseExpDrop" and so on).
    void SetDropCoefficients(float baseExp, float expPower, float baseRewardExp, float rewardExpPower,
                             float baseGold, float goldPower);

private:
    float _baseExpDrop = 4.0f;
    float _expPowerDrop = 0.2f;
    float _baseRewardExpDrop = 0.5f;
    float _baseRewardExpPowerDrop = 0.6f;
    float _baseGoldDrop = 5.0f;
    float _goldPowerDrop = 0.3f;

    friend void to_json(Engine::Json::Value& j, const MonsterDataSO& o);
    friend void from_json(const Engine::Json::Value& j, MonsterDataSO& o);
};
VANTOR_JSON(MonsterDataSO, MonstersData, GolemData, _baseExpDrop, _expPowerDrop, _baseRewardExpDrop,
            _baseRewardExpPowerDrop, _baseGoldDrop, _goldPowerDrop)

// Load hooks: atlas cells from the generated art, then the checks of every entry and of the golem reference.
void Prepare(MonsterDataSO& table, Engine::ValidationReport& report);
void Validate(const MonsterDataSO& table, Engine::ValidationReport& report);

}  // namespace Vantor::Monster
