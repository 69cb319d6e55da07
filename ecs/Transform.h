#pragma once
// Transform components: local position/rotation/scale, the parent link, the children list and the world
// matrix.
#include "ecs/ComponentType.h"
#include "ecs/Entity.h"
#include "ecs/Math.h"

namespace Ecs {

// Position, rotation and uniform scale relative to the parent (or to the world without one).
struct LocalTransform {
    float3 Position{0.0f};
    quaternion Rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float Scale = 1.0f;

    static LocalTransform FromPosition(const float3& position) { return {position, Math::Identity(), 1.0f}; }
    static LocalTransform FromPositionRotationScale(const float3& p, const quaternion& r, float s) {
        return {p, r, s};
    }
    float4x4 ToMatrix() const { return Math::TRS(Position, Rotation, Scale); }
};

// World matrix written by the transform system from LocalTransform and the parents' matrices.
struct LocalToWorld {
    float4x4 Value{1.0f};
    float3 Position() const { return float3(Value[3]); }
};

// The entity this one follows. The transform system keeps the parent's Child buffer in step.
struct Parent {
    Entity Value;
    static auto EntityFields() { return Fields(&Parent::Value); }
};

// The direct children of an entity (those whose Parent points at it). Maintained by the transform system.
struct Child {
    static constexpr int BUFFER_CAPACITY = 4;
    Entity Value;
    static auto EntityFields() { return Fields(&Child::Value); }
};

}  // namespace Ecs
