#pragma once
// Small component types shared by the ECS tests.
#include "ecs/Ecs.h"

namespace EcsTest {

struct Position {
    Ecs::float3 Value{0.0f};
};
struct Velocity {
    Ecs::float3 Value{0.0f};
};
struct Health {
    int Hp = 0;
};
struct Frozen {};
struct Boss {};

// A component pointing at other entities.
struct Target {
    Ecs::float3 Where{0.0f};
    Ecs::Entity Who;
    Ecs::Entity Other;
    static auto EntityFields() { return Ecs::Fields(&Target::Who, &Target::Other); }
};

// A buffer element, two inline.
struct Hit {
    static constexpr int BUFFER_CAPACITY = 2;
    Ecs::Entity Victim;
    int Amount = 0;
    static auto EntityFields() { return Ecs::Fields(&Hit::Victim); }
};

struct Note {
    static constexpr int BUFFER_CAPACITY = 1;
    int Value = 0;
};

}  // namespace EcsTest
