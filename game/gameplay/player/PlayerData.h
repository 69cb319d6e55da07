#pragma once
// PlayerData: the hero's data asset (data/hero.json): base stats before equipment and runes, growth per
// level, the experience curve and the starting skills.
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Json.h"
#include "game/gameplay/base/StatusInfo.h"
#include "game/gameplay/monster/MonsterData.h"

namespace Vantor::Player {

class PlayerData {
public:
    GamePlay::StatusInfo Status;
    GamePlay::StatusInfo StatusPercentIncreaseEachLevel;  // fraction of the base stat gained per level
    std::vector<Monster::MonsterSkill> Skills;            // starting skills, 0-based levels, in grant order

    // Experience needed to leave `level`: base + level ^ power, rounded half to even (40, 41, 43, 45 ...).
    int GetExpUpgradeLevel(int level) const;
    void SetExpCurve(int baseExpUpgrade, float expPowerUpgrade);

private:
    int _baseExpUpgrade = 40;
    float _expPowerUpgrade = 1.4f;

    friend void to_json(Engine::Json::Value& j, const PlayerData& o);
    friend void from_json(const Engine::Json::Value& j, PlayerData& o);
    friend void Validate(const PlayerData& data, Engine::ValidationReport& report);
};
VANTOR_JSON(PlayerData, Status, StatusPercentIncreaseEachLevel, _baseExpUpgrade, _expPowerUpgrade, Skills)

void Validate(const PlayerData& data, Engine::ValidationReport& report);

}  // namespace Vantor::Player
