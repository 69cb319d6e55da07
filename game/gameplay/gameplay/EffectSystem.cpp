/*
 * Each update has two passes. The first walks the entries in sequence, records a visual entity for
 * those that need one and plays the commands back; the second steps all entries in parallel
 * through UpdateEffects. Creating entities stays in the first pass, so the parallel one changes
 * only the creatures' own statuses and buffers.
 */
#include "game/gameplay/gameplay/EffectSystem.h"

#include "ecs/Transform.h"
#include "game/gameplay/base/DeadComponent.h"
#include "game/gameplay/base/EffectExtensions.h"
#include "game/gameplay/base/RendererComponent.h"
#include "game/gameplay/gameplay/PrefabController.h"

namespace Vantor::GamePlay {

// With IsPercent, a maximum of 200 and a Value of 0.1 move the current stat by 20; without it
// Value is the amount itself.
void EffectSystem::ApplyEffectToStatus(const EffectBuffer& effect, StatusComponent& status, bool isReverse) {
    const auto id = EffectExtensions::GetPropertyId(effect);
    const float amount = effect.IsPercent ? status.MaxStatus[id] * effect.Value : effect.Value;
    status.CurrentStatus[id] += isReverse ? -amount : amount;
}

// Steps one creature's entries in buffer order. The index advances only past entries that stay. An
// entry whose whole duration fits into one frame is still applied and then taken back in the same
// call.
void EffectSystem::UpdateEffects(Ecs::DynamicBuffer<EffectBuffer> effects, StatusComponent& status,
                                 float dt) {
    bool isRoot = false;
    int i = 0;
    while (i < effects.Length()) {
        EffectBuffer effect = effects[i];
        const bool isStat = EffectExtensions::IsStatEffect(effect);
        if (isStat && !effect.IsAppliedStat) {
            ApplyEffectToStatus(effect, status, false);
            effect.IsAppliedStat = true;
        }
        if (EffectExtensions::IsDotEffect(effect)) {
            // A share of maximum health per second: 200 Hp and a Value of 0.05 give 10 per second,
            // or 0.2 in a frame of 0.02 s. It is charged before the duration is checked, so the
            // last frame counts in full.
            const float perSecond = effect.IsPercent ? status.MaxStatus.Hp * effect.Value : effect.Value;
            status.CurrentStatus.Hp -= perSecond * dt;
        }
        effect.Duration -= dt;
        // Noted before the removal below, so a Root entry that ends now still holds the creature
        // until the next update.
        if (effect.TypeEffect == TypeEffect::Root) isRoot = true;
        if (effect.Duration <= 0.0f) {
            if (isStat) ApplyEffectToStatus(effect, status, true);
            effects.RemoveAt(i);  // the next entry moves into this place
            continue;
        }
        // The entry was changed as a copy; without this write its duration and IsAppliedStat would
        // be lost and the stat applied again next frame.
        effects[i] = effect;
        ++i;
    }
    // Rebuilt from the entries each time, so overlapping roots need no counting: the flag falls
    // once none is left.
    status.IsRoot = isRoot;
}

void EffectSystem::OnCreate() {
    _ecb = std::make_unique<Ecs::EntityCommandBuffer>(World());
    _visuals = World().Query().All<StatusComponent, EffectBuffer>().Build();
    _statuses = World().Query().All<StatusComponent>().Build();
}

void EffectSystem::OnUpdate() {
    Ecs::EntityCommandBuffer& ecb = *_ecb;
    _visuals.ForEach<EffectBuffer>([&](Ecs::Entity creature, Ecs::DynamicBuffer<EffectBuffer> effects) {
        for (EffectBuffer& effect : effects) {
            if (effect.IsCreateVfx || effect.TypePrefabVfx == TypePrefab::None) continue;
            PrefabComponent prefab;
            if (PrefabController::TryGetPrefabComponent(effect.TypePrefabVfx, prefab)) {
                // The entity exists only after Playback, but the handle can already be used by
                // later commands of the same buffer.
                const Ecs::Entity vfx = ecb.Instantiate(prefab.Prefab);
                ecb.AddComponent(vfx, Ecs::Parent{creature});
                ecb.AddComponent(vfx, RendererComponent::Default());
                // The visual gets the effect's remaining time as its death timer.
                ecb.AddComponent(vfx, DeadComponent{effect.Duration});
            }
            // A missing template is not asked for again.
            effect.IsCreateVfx = true;
        }
    });
    // Played back after the loop, since creating entities would change the storage being walked.
    ecb.Playback();

    const float dt = World().Time().DeltaTime;
    // Each creature's entries touch only its own status, so chunks run in parallel.
    _statuses.ParallelForEachChunk([dt](const Ecs::ChunkView& chunk) {
        if (!chunk.Has<EffectBuffer>()) return;  // no entries: IsRoot is left as it is
        auto statuses = chunk.Components<StatusComponent>();
        for (int row = 0; row < chunk.Count(); ++row)
            UpdateEffects(chunk.Buffer<EffectBuffer>(row), statuses[size_t(row)], dt);
    });
}

}  // namespace Vantor::GamePlay
