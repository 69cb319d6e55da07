/*
 * Advances the animation clocks in parallel, then walks the visible creatures, looks up each one's
 * frame rectangle and adds it with a matrix to the batch of its material, which Render submits
 * later. KindOf keeps the data pointer and batch number per monster index, and a stamp tells
 * whether an entry was already looked up in this update. When Tick switches state it only resets
 * the frame and raises a flag; the gathering pass then loads the new state's timing. Batches are
 * emptied between updates, not removed, so their storage is reused.
 */
#include "game/gameplay/monster/AnimationSystem.h"

#include <algorithm>
#include <stdexcept>

#include "ecs/Transform.h"
#include "engine/core/Log.h"
#include "engine/core/ReserveGrowing.h"
#include "game/gameplay/base/CreatureComponents.h"
#include "game/gameplay/base/RendererComponent.h"
#include "game/gameplay/monster/MonstersController.h"

namespace Vantor::Monster {

using GamePlay::ActionState;

namespace {

template <typename T>
T ValueFor(const std::map<ActionState, T>& table, ActionState state) {
    // A state missing from the table reads as a zero value: no frames, or no looping.
    auto it = table.find(state);
    return it == table.end() ? T{} : it->second;
}

}  // namespace

void AnimationSystem::Tick(AnimationComponent& a, bool inCamera, ActionState actionState, float dt) {
    if (!inCamera) return;  // off-screen creatures keep their frame
    a.FrameTimer -= dt;
    // A new component has a frame count of 0 and stands still here until the gathering pass has
    // run LoadState for it.
    if (a.FrameTimer > 0.0f || a.FrameCount <= 0) return;
    const ActionState old = a.State;
    // The timer restarts in full and the overshoot is dropped, so a long update still advances one
    // frame: 0.25 s at 0.1 s per frame moves on by 1, not 2.
    a.FrameTimer = a.FrameDuration;
    a.CurrentFrame += 1;
    a.HasFrameChanged = true;
    // With 4 frames, stepping on from frame 3 gives 4, which wraps to 0 in a loop and is held at 3
    // in a one-shot.
    if (a.IsLoop)
        a.CurrentFrame %= a.FrameCount;
    else
        a.CurrentFrame = std::max(0, std::min(a.CurrentFrame, a.FrameCount - 1));  // a one-shot holds its last
    // Reached only when a frame has run out, so a new action state waits for the current frame to
    // end.
    if (actionState != old) {
        a.State = actionState;
        a.CurrentFrame = 0;
        // LoadState does not touch FrameTimer, so frame 0 of the new state still lasts the old
        // state's frame time.
        a.HasStateChanged = true;
    }
}

void AnimationSystem::LoadState(AnimationComponent& a, const MonsterData& data, const GamePlay::StatusComponent& status) {
    float duration = data.AnimationFrameDuration;
    // Walking and attacking animate faster for faster creatures. A speed of 0 or less (a creature slowed to a
    // stand) keeps the plain frame time: an endless frame would never let it notice its next state.
    float speed = 1.0f;
    switch (a.State) {
        case ActionState::Walk:
            speed = status.CurrentStatus.MoveSpeed;
            break;
        case ActionState::Attack:
            speed = status.CurrentStatus.AttackSpeed;
            break;
        case ActionState::Idle:
        case ActionState::Dead:
            break;
    }
    // A frame time of 0.2 s at speed 2 becomes 0.1 s.
    if (speed > 0.0f) duration /= speed;
    a.FrameDuration = duration;
    a.FrameCount = ValueFor(data.AnimationCounts, a.State);
    a.IsLoop = ValueFor(data.AnimationLoops, a.State);
    a.HasStateChanged = false;
}

void AnimationSystem::OnCreate() {
    _clocks = World().Query().All<AnimationComponent, GamePlay::RendererComponent, GamePlay::ActionStateComponent>().Build();
    _creatures = World()
                     .Query()
                     .All<AnimationComponent, GamePlay::MonsterIndexComponent, GamePlay::RendererComponent,
                          GamePlay::StatusComponent, Ecs::LocalTransform>()
                     .Build();
}

AnimationSystem::Kind& AnimationSystem::KindOf(int monsterIndex) {
    if (monsterIndex < 0) {
        // Reset on each call, so the caller sees null data and skips the creature.
        _noKind = Kind{};
        return _noKind;
    }
    // Growing may move the entries, so a returned reference holds only until the next call.
    if (size_t(monsterIndex) >= _kinds.size()) _kinds.resize(size_t(monsterIndex) + 1);
    Kind& kind = _kinds[size_t(monsterIndex)];
    // OnUpdate raises _stamp before any lookup, so a fresh entry, whose stamp is 0, is not
    // mistaken for a current one.
    if (kind.Stamp == _stamp) return kind;
    kind.Stamp = _stamp;
    kind.Data = nullptr;
    kind.Batch = -1;
    std::shared_ptr<const Engine::Material> material;
    try {
        kind.Data = &MonstersController::GetMonsterData(monsterIndex);
        material = MonstersController::GetMaterial(monsterIndex);
    } catch (const std::out_of_range&) {
        kind.Data = nullptr;
    }
    if (!kind.Data || !material) {
        if (!kind.Warned)
            Engine::Log::Warning("Creature drawing: monster index {} has no data or atlas; its creatures are not drawn",
                                 monsterIndex);
        // Warned is not reset with the other fields, which limits the log to one message per
        // monster index; the missing-frame warning shares it.
        kind.Warned = true;
        kind.Data = nullptr;
        return kind;
    }
    // Kinds of one atlas share its material and so its draw.
    for (size_t i = 0; i < _batches.size(); ++i)
        if (_batches[i].Material == material) kind.Batch = int(i);
    if (kind.Batch < 0) {
        kind.Batch = int(_batches.size());
        _batches.push_back(Batch{material, {}, {}});
    }
    return kind;
}

void AnimationSystem::OnUpdate() {
    const float dt = World().Time().DeltaTime;
    _clocks.ParallelForEach<AnimationComponent, const GamePlay::RendererComponent, const GamePlay::ActionStateComponent>(
        [dt](AnimationComponent& a, const GamePlay::RendererComponent& r, const GamePlay::ActionStateComponent& s) {
            Tick(a, r.InCamera, s.State, dt);
        });

    ++_stamp;
    for (Batch& batch : _batches) {
        batch.Matrices.clear();
        batch.UVRects.clear();
    }
    _creatures.ForEach<AnimationComponent, const GamePlay::MonsterIndexComponent, const GamePlay::RendererComponent,
                       const GamePlay::StatusComponent, const Ecs::LocalTransform>(
        [this](AnimationComponent& a, const GamePlay::MonsterIndexComponent& index, const GamePlay::RendererComponent& r,
               const GamePlay::StatusComponent& status, const Ecs::LocalTransform& t) {
            if (!r.InCamera) return;
            Kind& kind = KindOf(index.MonsterIndex);
            if (!kind.Data) return;
            const MonsterData& data = *kind.Data;
            UVRect rect;
            try {
                rect = data.GetUVRect(a.State, a.CurrentFrame);
            } catch (const std::out_of_range&) {
                if (!kind.Warned)
                    Engine::Log::Warning("Creature drawing: monster index {} has no frame {} of {}", index.MonsterIndex,
                                         a.CurrentFrame, GamePlay::Name(a.State));
                kind.Warned = true;
                // Without a known frame the creature is still drawn, with the whole texture.
                rect = UVRect{0.0f, 0.0f, 1.0f, 1.0f};
            }
            // Taken after KindOf, which may append to _batches and move its elements.
            Batch& batch = _batches[size_t(kind.Batch)];
            // Rectangle and matrix are added as a pair, so entry i of both lists belongs to the
            // same instance.
            batch.UVRects.emplace_back(rect.OffsetX, rect.OffsetY, rect.ScaleX, rect.ScaleY);
            batch.Matrices.push_back(Ecs::Math::TRS(t.Position, t.Rotation, t.Scale * data.AnimationScale));
            if (a.HasStateChanged) LoadState(a, data, status);
        });
}

void AnimationSystem::Render(Engine::Renderer& renderer, int order) {
    for (const Batch& batch : _batches) {
        if (batch.Matrices.empty()) continue;
        Engine::ReserveGrowing(_tints, batch.Matrices.size());
        // Every instance gets a white tint, and the array is as long as the batch's matrices.
        _tints.assign(batch.Matrices.size(), glm::vec4(1.0f));
        _properties.Clear();
        _properties.SetVectorArray("_ColorTint", _tints);
        _properties.SetVectorArray("_UVRect", batch.UVRects);
        renderer.DrawQuadsInstanced(batch.Material, batch.Matrices, &_properties, order);
    }
}

}  // namespace Vantor::Monster
