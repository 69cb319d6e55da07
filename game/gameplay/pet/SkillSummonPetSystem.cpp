/*
 * Runs the path from a dead monster to a pet. OnUpdate turns monsters whose death timer has run
 * out into tagged stones and adds their number to the button's count. UseSkill converts mana and
 * that count into a number of pets, and SummonGraveStone claims as many stones and queues them.
 * RaisePending, called at the start of each update, counts the queue down and replaces the stones
 * with pets. The queue is shared between the static calls and the system, while the stones
 * themselves live in the world as entities.
 */
#include "game/gameplay/pet/SkillSummonPetSystem.h"

#include <algorithm>
#include <cmath>

#include "ecs/Transform.h"
#include "engine/app/DefaultWorld.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/core/scripts/EntityManagerEntityWriter.h"
#include "game/gameplay/base/BattleTags.h"
#include "game/gameplay/base/CreatureComponents.h"
#include "game/gameplay/base/DeadComponent.h"
#include "game/gameplay/base/RendererComponent.h"
#include "game/gameplay/base/StatusComponent.h"
#include "game/gameplay/gameplay/PrefabController.h"
#include "game/gameplay/pet/GraveStoneTagComponent.h"
#include "game/gameplay/pet/PetSpawnerSystem.h"
#include "game/gameplay/pet/UISkillSummonPet.h"
#include "game/gameplay/skill/SkillMN.h"
#include "game/gameplay/skill/SkillSummonPetComponent.h"

namespace Vantor::Pet {

using namespace GamePlay;
using Skill::SkillSummonPetComponent;

namespace {

// Frame times summed up to the wait may fall short of it by rounding alone.
constexpr float WAIT_TOLERANCE = 1e-4f;

// Stones claimed by a summon, raised once their wait is over.
struct PendingSummon {
    float TimeLeft;
    std::vector<Ecs::Entity> Stones;
};

// A function-local static, because SummonGraveStone is static and has no system instance to keep
// the queue in.
std::vector<PendingSummon>& Pending() {
    static std::vector<PendingSummon> pending;
    return pending;
}

}  // namespace

size_t SkillSummonPetSystem::PendingSummons() { return Pending().size(); }

void SkillSummonPetSystem::UseSkill(int& quantityGraveStone) {
    Ecs::World& world = Engine::DefaultWorld::Get();
    const Ecs::Entity hero = Skill::SkillMN::PlayerEntity();
    SkillSummonPetComponent skill;
    StatusComponent status;
    if (!world.TryGetComponent(hero, skill) || !world.TryGetComponent(hero, status)) return;
    // A cost that is not above 0 (or a broken row) would raise pets for free or for NaN: nothing happens.
    if (!(skill.EnergyEachPet > 0.0f) || !std::isfinite(skill.EnergyEachPet)) {
        Engine::Log::Warning("Summon pet with an energy cost of {}: nothing summoned", skill.EnergyEachPet);
        return;
    }
    const float mp = status.CurrentStatus.Mp;
    // The smaller of what the mana pays for and the stones at hand. Mana 25 at a cost of 10 with 5
    // stones gives min(2.5, 5) = 2.5, floored to 2: the count drops to 3 and the mana to 5. With
    // mana 100 and 3 stones it is 3. Mana that is not finite counts as 0.
    const float paid = std::isfinite(mp) ? std::min(mp / skill.EnergyEachPet, static_cast<float>(quantityGraveStone)) : 0.0f;
    const int quantity = paid >= 1.0f ? static_cast<int>(std::floor(paid)) : 0;
    if (quantity < 1) return;
    quantityGraveStone -= quantity;
    skill.Cooldown = skill.TimeCooldown;
    // Both components were read into local copies, so the new cooldown and mana take effect only
    // through these writes.
    world.SetComponent(hero, skill);
    status.CurrentStatus.Mp -= skill.EnergyEachPet * static_cast<float>(quantity);
    world.SetComponent(hero, status);
    SummonGraveStone(quantity);
}

void SkillSummonPetSystem::SummonGraveStone(int quantity) {
    Ecs::World& world = Engine::DefaultWorld::Get();
    Ecs::Query stones = world.Query().All<GraveStoneTagComponent>().Build();
    PendingSummon summon{TIME_DELAY_SUMMON_PET, {}};
    // The stones are picked first and changed in a second loop, so the tag is not removed while
    // they are still being chosen. Fewer stones than asked for means a smaller summon.
    for (Ecs::Entity stone : stones.ToEntityArray()) {
        if (static_cast<int>(summon.Stones.size()) >= quantity) break;
        summon.Stones.push_back(stone);
    }
    for (Ecs::Entity stone : summon.Stones) {
        // Claimed now, so a second summon before the pets come cannot take the same stones.
        world.RemoveComponent<GraveStoneTagComponent>(stone);
        Ecs::LocalTransform t;
        // A stone without a transform is still claimed; it only gets no visual.
        if (world.TryGetComponent(stone, t)) PetSpawnerSystem::SpawnVfxPetSummon(t.Position, t.Scale);
    }
    if (!summon.Stones.empty()) Pending().push_back(std::move(summon));
}

// Counts every waiting summon down by dt and raises those that are due. Due entries are moved out
// of the queue before any entity is built or destroyed, so the second part works on its own list.
void SkillSummonPetSystem::RaisePending(float dt) {
    auto& pending = Pending();
    if (pending.empty()) return;
    std::vector<PendingSummon> due;
    for (auto it = pending.begin(); it != pending.end();) {
        it->TimeLeft -= dt;
        // A remainder of 0.00005 s after the last subtraction counts as over; without the
        // tolerance that summon would wait one more frame.
        if (it->TimeLeft > WAIT_TOLERANCE) {
            ++it;
            continue;
        }
        due.push_back(std::move(*it));
        it = pending.erase(it);
    }
    Ecs::World& world = World();
    PrefabComponent empty;
    const bool canBuild = PrefabController::TryGetPrefabComponent(TypePrefab::Empty, empty);
    Core::ECS::EntityManagerEntityWriter writer(world);
    for (const PendingSummon& summon : due)
        for (Ecs::Entity stone : summon.Stones) {
            // A stone gone in the meantime (the battle ended) raises nothing.
            MonsterIndexComponent index;
            LevelComponent level;
            Ecs::LocalTransform t;
            // All three are copied out before the stone is destroyed below. A stone lacking one of
            // them is skipped and left as it is.
            if (!world.TryGetComponent(stone, index) || !world.TryGetComponent(stone, level) ||
                !world.TryGetComponent(stone, t))
                continue;
            if (canBuild) PetSpawnerSystem::SpawnPet(writer, index.MonsterIndex, t.Position, level.Level, DELTA_STATUS_PET);
            // The stone goes even when no pet could be built, since its claim has already left the
            // queue.
            world.DestroyEntity(stone);
        }
}

void SkillSummonPetSystem::OnCreate() {
    _ecb = std::make_unique<Ecs::EntityCommandBuffer>(World());
    _owners = World().Query().All<SkillSummonPetComponent>().Build();
    _deadMonsters = World()
                        .Query()
                        .All<Ecs::LocalTransform, MonsterIndexComponent, LevelComponent, MonsterTagComponent,
                             DeadComponent>()
                        .Build();
}

void SkillSummonPetSystem::OnUpdate() {
    const float dt = World().Time().DeltaTime;
    // Comes before the owner check, so summons already paid for finish even when no single hero
    // owns the skill any more.
    RaisePending(dt);
    // With no owner, or more than one, the cooldown stands still and no stones drop.
    if (_owners.Count() != 1) return;
    float summonRate = 0.0f;
    _owners.ForEach<SkillSummonPetComponent>([&](Ecs::Entity, SkillSummonPetComponent& skill) {
        if (skill.Cooldown > 0.0f) skill.Cooldown -= dt;
        summonRate = skill.SummonRate;
    });

    PrefabComponent stoneTemplate;
    const bool haveTemplate = PrefabController::TryGetPrefabComponent(TypePrefab::GraveStone, stoneTemplate);
    Ecs::EntityCommandBuffer& ecb = *_ecb;
    int dropped = 0;
    _deadMonsters.ForEach<const Ecs::LocalTransform, const MonsterIndexComponent, const LevelComponent,
                          const DeadComponent>(
        [&](Ecs::Entity, const Ecs::LocalTransform& t, const MonsterIndexComponent& index,
            const LevelComponent& level, const DeadComponent& dead) {
            // A positive timer means the monster is still in its death phase; the stone is rolled
            // for only once that is over.
            if (dead.Timer > 0.0f) return;
            // A summon rate of 0.3 lets draws up to 0.3 through, so about three monsters in ten
            // leave a stone.
            if (Engine::Random::Value() > summonRate || !haveTemplate) return;
            // Recorded in the command buffer because creating entities directly would change the
            // world while the query is being walked; Playback applies it all after the loop.
            const Ecs::Entity stone = ecb.Instantiate(stoneTemplate.Prefab);
            ecb.AddComponent(stone, Ecs::LocalTransform{t.Position, Ecs::Math::Identity(), t.Scale});
            ecb.AddComponent(stone, RendererComponent::Default());
            // Kind and level are copied onto the stone, since RaisePending reads them from there
            // once the monster is gone.
            ecb.AddComponent(stone, index);
            ecb.AddComponent(stone, level);
            ecb.AddComponent(stone, GraveStoneTagComponent{});
            ++dropped;
        });
    ecb.Playback();
    if (dropped > 0)
        if (auto ui = UISkillSummonPet::Instance()) ui->QuantityGraveStone += dropped;
}

}  // namespace Vantor::Pet
