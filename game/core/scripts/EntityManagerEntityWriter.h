#pragma once
// The immediate entity writer: every operation changes the world at once. Main thread only, outside jobs.
#include "game/core/scripts/IEntityWriter.h"

namespace Core::ECS {

// Value type over the world (not owned). Errors of the world's operations propagate unchanged.
class EntityManagerEntityWriter final : public IEntityWriter {
public:
    explicit EntityManagerEntityWriter(Ecs::World& entityManager) : _entityManager(&entityManager) {}

    Ecs::Entity Instantiate(Ecs::Entity prefab) override;
    void DestroyEntity(Ecs::Entity e) override;
    Ecs::Entity CreateEntity() override;

protected:
    void AddComponentRaw(Ecs::Entity e, Ecs::TypeId type, const void* value) override;
    void SetComponentRaw(Ecs::Entity e, Ecs::TypeId type, const void* value) override;
    void AddComponentObjectRaw(Ecs::Entity e, Ecs::TypeId type, std::shared_ptr<void> object,
                               Ecs::ObjectCloneFn clone) override;
    void AddOrSetComponentRaw(Ecs::Entity e, Ecs::TypeId type, const void* value) override;
    std::shared_ptr<void> GetComponentObjectRaw(Ecs::Entity e, Ecs::TypeId type) override;
    Ecs::BufferHeader* AddBufferRaw(Ecs::Entity e, Ecs::TypeId type) override;
    Ecs::BufferHeader* SetBufferRaw(Ecs::Entity e, Ecs::TypeId type) override;
    void SetEnabledRaw(Ecs::Entity e, Ecs::TypeId type, bool enabled) override;

private:
    Ecs::World* _entityManager;
};

}  // namespace Core::ECS
