#pragma once
// AttackSystem: the battle's one damage formula and box-overlap test, shared by every damage carrier. Both
// are pure functions of their arguments (the three-argument GetFinalDame draws from the engine's random
// source and so belongs to the main thread). As a system it runs the contact attack: every creature in the
// Attack state strikes its target once every 1 / AttackSpeed seconds and shows the damage number.
#include <cmath>
#include <memory>

#include "ecs/EntityCommandBuffer.h"
#include "ecs/Math.h"
#include "ecs/Query.h"
#include "ecs/System.h"
#include "game/gameplay/base/StatusInfo.h"
#include "game/gameplay/monster/DameInfo.h"

namespace Vantor::Monster {

class AttackSystem : public Ecs::System {
public:
    // The hit of `attack` on `target` with the damage share `percentDame` (1 = 100 %) and one random value
    // in [0, 1] that decides the block (below the target's Blocking) and the critical hit (below the
    // attacker's CriticalChance). Nothing is clamped.
    static DameInfo GetFinalDame(const GamePlay::StatusInfo& attack, const GamePlay::StatusInfo& target,
                                 float percentDame, float randomValue);
    // The same with the engine's uniform random value. Main thread only.
    static DameInfo GetFinalDame(const GamePlay::StatusInfo& attack, const GamePlay::StatusInfo& target,
                                 float percentDame);
    // True when on each axis |posA - posB| < sizeA + sizeB (sizes are half extents).
    static bool IsAABBOverlap(const Ecs::float3& posA, const Ecs::float3& sizeA, const Ecs::float3& posB,
                              const Ecs::float3& sizeB) {
        return std::abs(posA.x - posB.x) < sizeA.x + sizeB.x &&
               std::abs(posA.y - posB.y) < sizeA.y + sizeB.y && std::abs(posA.z - posB.z) < sizeA.z + sizeB.z;
    }

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    // The update's command buffer, kept between updates so its storage is reused; empty between them.
    std::unique_ptr<Ecs::EntityCommandBuffer> _ecb;
    Ecs::Query _attackers;
};

}  // namespace Vantor::Monster
