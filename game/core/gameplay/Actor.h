#pragma once
// An actor of the object-based combat model: base stats (Info) and current stats (CurrentInfo), damage
// with critical hits and defence, health and mana regeneration every second of game time, and the three
// timed-effect components it adds to its own node. A mouse press on the node's Collider2D calls OnClick.
#include <algorithm>
#include <initializer_list>
#include <type_traits>

#include "engine/core/Behaviour.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "game/core/gameplay/ActorInfo.h"
#include "game/core/gameplay/ActorInterfaces.h"
#include "game/core/gameplay/CrowdControlEffect.h"
#include "game/core/gameplay/IStatus.h"
#include "game/core/gameplay/SpecialEffect.h"
#include "game/core/gameplay/StatusEffect.h"
#include "game/core/scripts/ObjectMouseEvent.h"

namespace Core::GamePlay {

template <typename TActorInfo>
class Actor : public Engine::Behaviour,
              public ITakeDamage,
              public IMove,
              public IMoveTarget,
              public IAttack,
              public IAttackTarget,
              public IDie,
              public IStatus {
    static_assert(std::is_base_of_v<ActorInfo, TActorInfo>, "an actor's record is an ActorInfo");

public:
    const TActorInfo& Info() const { return _info; }
    const TActorInfo& CurrentInfo() const { return _currentInfo; }

    StatusEffect* GetStatusEffect() const { return _statusEffect.Get(); }
    SpecialEffect* GetSpecialEffect() const { return _specialEffect.Get(); }
    CrowdControlEffect* GetCrowdControlEffect() const { return _crowdControlEffect.Get(); }

    bool CanAttack() const { return !HasCrowdControl({TypeCrowdControlEffect::Stun, TypeCrowdControlEffect::Fear, TypeCrowdControlEffect::Disarm}); }
    bool CanMove() const {
        return !HasCrowdControl({TypeCrowdControlEffect::Stun, TypeCrowdControlEffect::Root, TypeCrowdControlEffect::Fear,
                                 TypeCrowdControlEffect::Taunt});
    }
    bool CanUseSkill() const { return !HasCrowdControl({TypeCrowdControlEffect::Silence, TypeCrowdControlEffect::Fear, TypeCrowdControlEffect::Stun}); }

    // Takes copies of the record as base and current stats and starts the regeneration.
    virtual void Init(const TActorInfo& info) {
        _info = info;
        _currentInfo = info;
        if (auto* e = _statusEffect.Get()) e->SetStatus(this);
        if (auto* e = _specialEffect.Get()) e->SetStatus(this);
        if (auto* e = _crowdControlEffect.Get()) e->SetStatus(this);
        CancelInvoke();
        InvokeRepeating([this] { RegenerationHp(); }, 1.0f, 1.0f);
        InvokeRepeating([this] { RegenerationMp(); }, 1.0f, 1.0f);
    }

    void AdjustAttackDamage(float delta) override { _currentInfo.AttackDamage += delta; }
    void AdjustAttackSpeed(float delta) override { _currentInfo.AttackSpeed += delta; }
    void AdjustCriticalChance(float delta) override { _currentInfo.CriticalChance += delta; }
    void AdjustCriticalDamage(float delta) override { _currentInfo.CriticalDamage += delta; }
    void AdjustMomentSpeed(float delta) override { _currentInfo.MomentSpeed += delta; }
    // Capped at the base value; no lower bound.
    void AdjustHp(float delta) override { _currentInfo.Hp = std::min(_currentInfo.Hp + delta, _info.Hp); }
    void AdjustMp(float delta) override { _currentInfo.Mp = std::min(_currentInfo.Mp + delta, _info.Mp); }
    void AdjustDef(float delta) override { _currentInfo.Def += delta; }
    void AdjustRegenerationHp(float delta) override { _currentInfo.RegenerationHp += delta; }
    void AdjustRegenerationMp(float delta) override { _currentInfo.RegenerationMp += delta; }

    void Attack(ITakeDamage&) override {}
    void Attack() override {}
    // Loss: damage, plus damage * critDamage on a critical hit (a draw below critChance), minus def; a
    // negative loss heals, up to the maximum. Dies when health is 0 or below afterwards.
    void TakeDamage(float damage, float critChance = 0, float critDamage = 0, float def = 0) override {
        const float r = Engine::Random::Value();
        const float loss = damage + (r < critChance ? damage * critDamage : 0.0f) - def;
        AdjustHp(-loss);
        if (_currentInfo.Hp <= 0) Die();
    }
    void Die() override {}
    void Move(Engine::Node&) override {}
    void Move() override {}
    virtual void Heal(float hp) { AdjustHp(hp); }
    virtual void RegenerationHp() { AdjustHp(_currentInfo.RegenerationHp); }
    virtual void RegenerationMp() { AdjustMp(_currentInfo.RegenerationMp); }
    virtual void OnClick() {}

protected:
    void Awake() override {
        Engine::Node& node = GetNode();
        _statusEffect = Engine::Ref<StatusEffect>(node.AddBehaviour<StatusEffect>());
        _specialEffect = Engine::Ref<SpecialEffect>(node.AddBehaviour<SpecialEffect>());
        _crowdControlEffect = Engine::Ref<CrowdControlEffect>(node.AddBehaviour<CrowdControlEffect>());
        auto* mouse = node.AddBehaviour<Core::Support::ObjectMouseEvent>();
        mouse->ActionMouseDown = [actor = Engine::Ref<Engine::Behaviour>(this), this] {
            if (actor.IsAlive()) OnClick();
        };
    }

    TActorInfo _info;
    TActorInfo _currentInfo;

private:
    bool HasCrowdControl(std::initializer_list<TypeCrowdControlEffect> types) const {
        const CrowdControlEffect* effect = _crowdControlEffect.Get();
        return effect && effect->ExistsCrowdControl(types);
    }

    Engine::Ref<StatusEffect> _statusEffect;
    Engine::Ref<SpecialEffect> _specialEffect;
    Engine::Ref<CrowdControlEffect> _crowdControlEffect;
};

}  // namespace Core::GamePlay
