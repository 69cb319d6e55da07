#pragma once
// SkillSummonPetSystem: the hero's summon-pet skill: while the hero owns it, fallen monsters may leave
// gravestones; a summon spends mana to raise pets (weaker copies of the fallen) from the oldest stones.
// Main thread only.
#include <memory>
#include <vector>

#include "ecs/Entity.h"
#include "ecs/EntityCommandBuffer.h"
#include "ecs/Query.h"
#include "ecs/System.h"

namespace Vantor::Pet {

class SkillSummonPetSystem : public Ecs::System {
public:
    // Seconds between the summon visual and the pets; the pets' share of the fallen monster's stats.
    static constexpr float TIME_DELAY_SUMMON_PET = 0.5f;
    static constexpr float DELTA_STATUS_PET = 0.3f;

    // The summon: as many pets as the hero's mana pays for, at most `quantityGraveStone`, which it lowers;
    // restarts the skill's cooldown. Nothing is spent when not even one pet is paid for. The caller checks
    // the cooldown.
    static void UseSkill(int& quantityGraveStone);
    // Raises pets from the first `quantity` gravestones: the stones are claimed at once, the pets come
    // TIME_DELAY_SUMMON_PET s of battle time later from the stones that still exist then.
    static void SummonGraveStone(int quantity);
    // Summons waiting for their pets (a new battle drops them with its stones).
    static size_t PendingSummons();

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    void RaisePending(float dt);

    Ecs::Query _owners;
    Ecs::Query _deadMonsters;
    std::unique_ptr<Ecs::EntityCommandBuffer> _ecb;
};

}  // namespace Vantor::Pet
