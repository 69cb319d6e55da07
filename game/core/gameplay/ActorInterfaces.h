#pragma once
// The roles an actor plays in a fight: taking damage, moving (freely or towards a target), attacking
// (freely or a target) and dying.
namespace Engine {
class Node;
}

namespace Core::GamePlay {

class ITakeDamage {
public:
    virtual ~ITakeDamage() = default;
    virtual void TakeDamage(float damage, float critChance = 0, float critDamage = 0, float def = 0) = 0;
};

class IMove {
public:
    virtual ~IMove() = default;
    virtual void Move() = 0;
};

class IMoveTarget {
public:
    virtual ~IMoveTarget() = default;
    virtual void Move(Engine::Node& target) = 0;
};

class IAttack {
public:
    virtual ~IAttack() = default;
    virtual void Attack() = 0;
};

// The target is what takes the attack's damage.
class IAttackTarget {
public:
    virtual ~IAttackTarget() = default;
    virtual void Attack(ITakeDamage& target) = 0;
};

class IDie {
public:
    virtual ~IDie() = default;
    virtual void Die() = 0;
};

}  // namespace Core::GamePlay
