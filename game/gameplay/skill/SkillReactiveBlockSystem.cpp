/*
 * Checks each frame whether a living owner has lost health and, if so, queues one blocking effect
 * on it and takes the skill component away. Both changes go through the command buffer and land at
 * Playback, after the query loop.
 */
#include "game/gameplay/skill/SkillReactiveBlockSystem.h"

#include <cmath>

#include "game/gameplay/base/DeadComponent.h"
#include "game/gameplay/base/EffectBuffer.h"
#include "game/gameplay/base/StatusComponent.h"
#include "game/gameplay/skill/SkillReactiveBlockComponent.h"

namespace Vantor::Skill {

using GamePlay::EffectBuffer;

void SkillReactiveBlockSystem::OnCreate() {
    _ecb = std::make_unique<Ecs::EntityCommandBuffer>(World());
    _owners = World()
                  .Query()
                  .All<SkillReactiveBlockComponent, GamePlay::StatusComponent, EffectBuffer>()
                  .None<GamePlay::DeadComponent>()
                  .Build();
}

void SkillReactiveBlockSystem::OnUpdate() {
    Ecs::EntityCommandBuffer& ecb = *_ecb;
    _owners.ForEach<const SkillReactiveBlockComponent, const GamePlay::StatusComponent>(
        [&](Ecs::Entity e, const SkillReactiveBlockComponent& skill,
            const GamePlay::StatusComponent& status) {
            // With a max of 100, health of 99.95 differs by 0.05 and is ignored as float noise,
            // while 90 differs by 10 and raises the shield.
            if (std::fabs(status.CurrentStatus.Hp - status.MaxStatus.Hp) < HURT_THRESHOLD) return;
            ecb.AppendToBuffer(e, EffectBuffer{skill.Duration, 1.0f, GamePlay::TypeEffect::AdjustBlocking,
                                               GamePlay::TypePrefab::ReactiveBlock, false, false, false});
            // Removing the component is what makes the shield happen once: the owner no longer
            // matches _owners on the next update.
            ecb.RemoveComponent<SkillReactiveBlockComponent>(e);
        });
    ecb.Playback();
}

}  // namespace Vantor::Skill
