/*
 * Rebuilds the Child buffers from the Parent links, then computes world matrices from the top of
 * each hierarchy down. Links are gathered into _links first because adding a buffer is a
 * structural change, which throws while a query iterates. Roots must have their matrices before
 * UpdateChildren passes them on.
 */
#include "ecs/TransformSystem.h"

#include "ecs/World.h"

namespace Ecs {
namespace {
// Limits the recursion: entities more than 64 levels below a root keep the matrix they had.
constexpr int MAX_DEPTH = 64;
}

void TransformSystem::OnCreate() {
    _withParent = World().Query().All<Parent>().Build();
    _withChildren = World().Query().All<Child>().Build();
    _roots = World().Query().All<LocalTransform, LocalToWorld>().None<Parent>().Build();
    _rootsWithChildren = World().Query().All<LocalToWorld, Child>().None<Parent>().Build();
}

void TransformSystem::OnUpdate() {
    Ecs::World& world = World();

    // Children lists from the parent links.
    _links.clear();
    _withParent.ForEach<const Parent>([this](Entity e, const Parent& p) { _links.emplace_back(p.Value, e); });
    // Clearing all buffers first leaves a parent that lost its last child with an empty list, not
    // a stale one.
    _withChildren.ForEach<Child>([](DynamicBuffer<Child> children) { children.Clear(); });
    for (auto& [parent, child] : _links) {
        if (!world.Exists(parent)) continue;
        DynamicBuffer<Child> children = world.HasComponent<Child>(parent) ? world.GetBuffer<Child>(parent)
                                                                          : world.AddBuffer<Child>(parent);
        children.Add(Child{child});
    }

    // Roots.
    _roots.ParallelForEach<const LocalTransform, LocalToWorld>(
        [](const LocalTransform& local, LocalToWorld& ltw) { ltw.Value = local.ToMatrix(); });

    // Down the hierarchy from the roots, and from children whose parent is gone.
    _rootsWithChildren.ForEach<const LocalToWorld>(
        [this](Entity e, const LocalToWorld& ltw) { UpdateChildren(e, ltw.Value, 0); });
    // Orphans still carry Parent, so the roots queries skip them; their local matrix serves as the
    // world matrix here.
    _withParent.ForEach<const Parent>([this, &world](Entity e, const Parent& p) {
        if (world.Exists(p.Value)) return;
        if (!world.HasComponent<LocalTransform>(e) || !world.HasComponent<LocalToWorld>(e)) return;
        float4x4 m = world.GetComponent<LocalTransform>(e).ToMatrix();
        world.GetComponent<LocalToWorld>(e).Value = m;
        UpdateChildren(e, m, 0);
    });
}

void TransformSystem::UpdateChildren(Entity parent, const float4x4& parentMatrix, int depth) {
    Ecs::World& world = World();
    if (depth >= MAX_DEPTH || !world.HasComponent<Child>(parent)) return;
    DynamicBuffer<Child> children = world.GetBuffer<Child>(parent);
    for (int i = 0; i < children.Length(); ++i) {
        Entity child = children[i].Value;
        LocalTransform local;
        // A child without both components is skipped, and so is everything below it.
        if (!world.TryGetComponent(child, local) || !world.HasComponent<LocalToWorld>(child)) continue;
        // With an unrotated, unscaled parent at x = 10, a child at local x = 2 lands at x = 12.
        float4x4 m = parentMatrix * local.ToMatrix();
        world.GetComponent<LocalToWorld>(child).Value = m;
        UpdateChildren(child, m, depth + 1);
    }
}

}  // namespace Ecs
