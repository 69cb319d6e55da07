/*
 * Places pickups around the hero, pulls near ones in and applies what they contain. SpawnPickup
 * stores only the table position in the entity; OnUpdate looks the entry up when the pickup is
 * collected and hands it to Apply, which changes the hero's live stats, its effect buffer or the
 * skill panel. Removals are recorded during the walk over the pickups and played back after it.
 * The two static methods need no system instance, while OnUpdate relies on the buffer and queries
 * built in OnCreate.
 */
#include "game/gameplay/pickup/PickupSystem.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <stdexcept>

#include "ecs/Transform.h"
#include "engine/app/DefaultWorld.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "game/gameplay/base/BattleTags.h"
#include "game/gameplay/base/EffectBuffer.h"
#include "game/gameplay/base/PrefabComponent.h"
#include "game/gameplay/base/RendererComponent.h"
#include "game/gameplay/gameplay/GamePlayController.h"
#include "game/gameplay/gameplay/PrefabController.h"
#include "game/gameplay/pickup/PickupComponent.h"
#include "game/gameplay/pickup/PickupController.h"
#include "game/gameplay/skill/UISkillsController.h"

namespace Vantor::Pickup {

namespace {

// The effect entry of a pickup, read from its record; nothing (logged) when the record does not read.
std::optional<GamePlay::EffectBuffer> ReadEffect(const Engine::Json::Value& j) {
    // A field that throws while being read discards the whole effect, so a half-filled one never
    // reaches the hero; Apply then goes on with the next content.
    GamePlay::EffectBuffer e;
    try {
        Engine::Json::ReadField(j, "Duration", e.Duration);
        Engine::Json::ReadField(j, "Value", e.Value);
        Engine::Json::ReadField(j, "TypeEffect", e.TypeEffect);
        Engine::Json::ReadField(j, "TypePrefabVfx", e.TypePrefabVfx);
        Engine::Json::ReadField(j, "IsPercent", e.IsPercent);
        Engine::Json::ReadField(j, "IsAppliedStat", e.IsAppliedStat);
        Engine::Json::ReadField(j, "IsCreateVfx", e.IsCreateVfx);
    } catch (const std::exception& error) {
        Engine::Log::Error("Pickup effect cannot be read: {}", error.what());
        return std::nullopt;
    }
    return e;
}

void OpenSkillChoice() {
    if (auto panel = Skill::UISkillsController::Instance())
        panel->OpenPanel();
    else
        Engine::Log::Error("No level-up skill choice in this scene");
}

}  // namespace

void PickupSystem::SpawnPickup(int index, GamePlay::TypePrefab typePrefab) {
    GamePlay::PrefabComponent prefab;
    // The template is looked up before anything is created, so a failure here leaves no entity
    // behind.
    if (!GamePlay::PrefabController::TryGetPrefabComponent(typePrefab, prefab)) {
        Engine::Log::Warning("Pickup {} not placed: no {} template", index, GamePlay::Name(typePrefab));
        return;
    }
    Ecs::World& world = Engine::DefaultWorld::Get();
    const Ecs::Entity e = world.Instantiate(prefab.Prefab);
    world.AddComponent(e, PickupComponent{index});
    // Without a player node the pickup is placed around the world origin.
    Ecs::float3 hero(0.0f);
    if (Engine::Node* node = GamePlay::GamePlayController::PlayerTransform()) hero = node->WorldPosition();
    // The sphere's z is dropped: the pickup lands up to 5 units away in the plane.
    const Ecs::float3 u = Engine::Random::OnUnitSphere();
    // Dropping z makes the distance vary: with the hero at (2, 1) and u = (0.6, 0, 0.8) the pickup
    // lands at (5, 1), 3 units away.
    const Ecs::float3 position{hero.x + u.x * PICK_UP_RANGE_FORM_PLAYER, hero.y + u.y * PICK_UP_RANGE_FORM_PLAYER,
                               hero.z};
    world.AddComponent(e, Ecs::LocalTransform{position, prefab.Rotation, prefab.Scale});
    world.AddComponent(e, GamePlay::RendererComponent::Default());
    Engine::Log::Info("Pickup {} placed ({})", index, GamePlay::Name(typePrefab));
}

void PickupSystem::Apply(Ecs::World& world, Ecs::Entity hero, GamePlay::StatusComponent& status,
                         const PickupData& data) {
    // A hero without an effect buffer skips effect contents but still receives the others.
    const bool hasEffects = world.HasComponent<GamePlay::EffectBuffer>(hero);
    for (const IPickup& pickup : data.Pickups) {
        if (const auto* heal = std::get_if<PickupHeal>(&pickup.Content)) {
            // A percent heal is a fraction of max Hp: Value 0.2 with max 100 heals 20. The cap
            // below then turns 90 + 20 into 100.
            const float amount = heal->IsPercent ? heal->Value * status.MaxStatus.Hp : heal->Value;
            status.CurrentStatus.Hp = std::min(status.CurrentStatus.Hp + amount, status.MaxStatus.Hp);
        } else if (const auto* property = std::get_if<PickupProperty>(&pickup.Content)) {
            // Only the current stats take the property; base and max stay as they were.
            status.CurrentStatus.AddProperties(std::vector<Inventory::Data::Property>{property->Property});
        } else if (const auto* effect = std::get_if<PickUpEffect>(&pickup.Content)) {
            if (!hasEffects) continue;
            if (auto entry = ReadEffect(effect->Effect)) world.GetBuffer<GamePlay::EffectBuffer>(hero).Add(*entry);
        } else if (const auto* skill = std::get_if<PickupSkill>(&pickup.Content)) {
            // A Quantity of 0 or less opens nothing.
            for (int i = 0; i < skill->Quantity; ++i) OpenSkillChoice();  // the openings queue
        }
    }
}

void PickupSystem::OnCreate() {
    _ecb = std::make_unique<Ecs::EntityCommandBuffer>(World());
    _pickups = World().Query().All<PickupComponent, Ecs::LocalTransform>().Build();
    _heroes = World().Query().All<GamePlay::PlayerTagComponent>().Build();
}

void PickupSystem::OnUpdate() {
    // Exactly one hero is required, so pickups stay where they are while there is none or more
    // than one.
    if (_pickups.IsEmpty() || _heroes.Count() != 1) return;
    Ecs::World& world = World();
    Ecs::Entity hero;
    _heroes.ForEach([&](Ecs::Entity e) { hero = e; });
    // Both components are read through references further down, so a hero lacking either ends the
    // update here.
    if (!world.HasComponent<Ecs::LocalTransform>(hero) || !world.HasComponent<GamePlay::StatusComponent>(hero)) return;
    const float dt = world.Time().DeltaTime;
    const Ecs::float3 heroPosition = world.GetComponent<Ecs::LocalTransform>(hero).Position;
    Ecs::EntityCommandBuffer& ecb = *_ecb;
    _pickups.ForEach<const PickupComponent, Ecs::LocalTransform>(
        [&](Ecs::Entity e, const PickupComponent& pickup, Ecs::LocalTransform& t) {
            const Ecs::float3 toHero = heroPosition - t.Position;
            const float d = glm::length(toHero);
            // The distance is the one before this update's move, so a pickup that reaches the hero
            // now is collected in the next update. Testing this case first also keeps d at 0.1 or
            // more in the branch below, which divides by d. There, d = 0.8 and dt = 0.1 give a
            // step of 0.3, while dt = 0.5 would give 1.5 and is cut to 0.8.
            if (d < COLLECT_DISTANCE) {
                try {
                    const PickupData& data = PickupController::GetPickupData(pickup.Index);
                    Apply(world, hero, world.GetComponent<GamePlay::StatusComponent>(hero), data);
                } catch (const std::out_of_range& error) {
                    Engine::Log::Error("Pickup {} cannot be collected: {}", pickup.Index, error.what());
                }
                // Reached after a failed lookup too; otherwise a pickup with a bad index would
                // stay and log the same error on every update. The removal is only recorded here
                // because the query is still being walked.
                ecb.DestroyEntity(e);
            } else if (d < PICK_UP_RADIUS) {
                // Never past the hero: a long frame lands the pickup on it.
                t.Position += toHero * (std::min(SPEED_COLLECT_PICK_UP * dt, d) / d);
            }
        });
    // The recorded removals take effect here, before the next update could collect the same
    // pickups again.
    ecb.Playback();
}

}  // namespace Vantor::Pickup
