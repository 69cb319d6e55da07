#pragma once
// A serializable holder of three floats, read and written as a 3-vector.
#include "ecs/Math.h"
#include "engine/core/Json.h"

namespace Core::Extension {

class Vector3Extension {
public:
    float X = 0.0f;
    float Y = 0.0f;
    float Z = 0.0f;

    Vector3Extension() = default;
    Vector3Extension(float x, float y, float z) : X(x), Y(y), Z(z) {}
    explicit Vector3Extension(const Ecs::float3& v) : X(v.x), Y(v.y), Z(v.z) {}

    Ecs::float3 Get() const { return {X, Y, Z}; }
    void Set(float x, float y, float z) {
        X = x;
        Y = y;
        Z = z;
    }
    void Set(const Ecs::float3& v) { Set(v.x, v.y, v.z); }
};
VANTOR_JSON(Vector3Extension, X, Y, Z)

}  // namespace Core::Extension
