#pragma once
// Keeps children lists in step with parent links and computes LocalToWorld for every transformed entity.
#include <utility>
#include <vector>

#include "ecs/Query.h"
#include "ecs/System.h"

namespace Ecs {

// Each update: rebuilds every Child buffer from the Parent links (children in query order), then writes
// LocalToWorld = parent's LocalToWorld * local TRS, roots first (in parallel), then down the hierarchy.
// An entity whose parent no longer exists is placed as a root. The world runs it after the simulation group.
class TransformSystem : public System {
public:
    // Runs OnUpdate outside a group (the world uses this; tests may too).
    void Run() { Update(); }

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    void UpdateChildren(Entity parent, const float4x4& parentMatrix, int depth);

    Ecs::Query _withParent;
    Ecs::Query _withChildren;
    Ecs::Query _roots;
    Ecs::Query _rootsWithChildren;
    std::vector<std::pair<Entity, Entity>> _links;  // (parent, child), reused every frame
};

}  // namespace Ecs
