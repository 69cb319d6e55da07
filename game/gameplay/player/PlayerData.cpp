/*
 * Computes the experience cost of a level and checks the hero's data asset. The checks protect
 * code that relies on these values: the attack interval divides by AttackSpeed, and the level-up
 * loop in PlayerDataController subtracts the cost until the experience no longer covers it.
 */
#include "game/gameplay/player/PlayerData.h"

#include <cmath>
#include <set>

#include "game/gameplay/base/Rounding.h"
#include "game/gameplay/base/StatusInfoData.h"

namespace Vantor::Player {

int PlayerData::GetExpUpgradeLevel(int level) const {
    // With base 40 and power 1.4, level 2 costs 40 + 2.64 = 42.64, rounded to 43. Level 0 costs
    // just the base, unless the power is 0, which makes each level cost base + 1.
    float value = static_cast<float>(_baseExpUpgrade) + std::pow(static_cast<float>(level), _expPowerUpgrade);
    return GamePlay::RoundHalfToEven(value);
}

void PlayerData::SetExpCurve(int baseExpUpgrade, float expPowerUpgrade) {
    _baseExpUpgrade = baseExpUpgrade;
    _expPowerUpgrade = expPowerUpgrade;
}

void Validate(const PlayerData& data, Engine::ValidationReport& report) {
    // Written as a negated comparison so that NaN is reported as well.
    if (!(data.Status.Hp > 0)) report.Error("Status.Hp", "must be above 0, got {}", data.Status.Hp);
    if (!(data.Status.AttackSpeed > 0))
        report.Error("Status.AttackSpeed", "must be above 0, got {}", data.Status.AttackSpeed);
    if (data.Status.MoveSpeed < 0)
        report.Error("Status.MoveSpeed", "must not be negative, got {}", data.Status.MoveSpeed);
    GamePlay::ValidateStatusData(data.Status, "Status", report);
    // Each level must cost at least 1, or one coin would level the hero up without end.
    if (data._baseExpUpgrade < 1)
        report.Error("_baseExpUpgrade", "must be at least 1, got {}", data._baseExpUpgrade);
    // A negative power would make the cost of level 0 infinite, since it raises 0 to that power.
    if (!std::isfinite(data._expPowerUpgrade) || data._expPowerUpgrade < 0)
        report.Error("_expPowerUpgrade", "must be 0 or more, got {}", data._expPowerUpgrade);
    std::set<int> skills;
    for (size_t i = 0; i < data.Skills.size(); ++i) {
        const auto& skill = data.Skills[i];
        if (skill.Level < 0)
            report.Error(fmt::format("Skills[{}].Level", i), "must not be negative, got {}", skill.Level);
        if (!skills.insert(skill.TypeSkill).second)
            report.Error(fmt::format("Skills[{}].TypeSkill", i), "skill {} is listed twice", skill.TypeSkill);
    }
}

}  // namespace Vantor::Player
