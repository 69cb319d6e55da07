#pragma once
// Entity handles: an index into the world's entity table plus a version that changes when the slot is reused.
#include <cstdint>
#include <functional>

namespace Ecs {

// A handle to an entity of a world. {0, 0} is the null entity. A handle whose version is 0 and whose index is
// not 0 is a placeholder made by a command buffer; it means something only to that buffer until playback.
struct Entity {
    uint32_t Index = 0;
    uint32_t Version = 0;

    static constexpr Entity Null() { return Entity{}; }
    constexpr bool IsNull() const { return Index == 0 && Version == 0; }
    constexpr bool IsPlaceholder() const { return Version == 0 && Index != 0; }
    constexpr uint64_t Key() const { return (uint64_t(Index) << 32) | Version; }

    friend constexpr bool operator==(Entity a, Entity b) = default;
    friend constexpr bool operator<(Entity a, Entity b) { return a.Key() < b.Key(); }
};

}  // namespace Ecs

template <>
struct std::hash<Ecs::Entity> {
    size_t operator()(Ecs::Entity e) const noexcept { return std::hash<uint64_t>{}(e.Key()); }
};
