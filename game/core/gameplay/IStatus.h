#pragma once
// What timed effects change on an actor: each operation adds a delta to one current stat.
namespace Core::GamePlay {

class IStatus {
public:
    virtual ~IStatus() = default;
    virtual void AdjustHp(float delta) = 0;
    virtual void AdjustAttackDamage(float delta) = 0;
    virtual void AdjustAttackSpeed(float delta) = 0;
    virtual void AdjustCriticalChance(float delta) = 0;
    virtual void AdjustCriticalDamage(float delta) = 0;
    virtual void AdjustMomentSpeed(float delta) = 0;
    virtual void AdjustMp(float delta) = 0;
    virtual void AdjustDef(float delta) = 0;
    virtual void AdjustRegenerationHp(float delta) = 0;
    virtual void AdjustRegenerationMp(float delta) = 0;
};

}  // namespace Core::GamePlay
