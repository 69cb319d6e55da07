#pragma once
// The immediate entity writer: every operation changes the world at once. Main thread only, outside jobs.
#include <deque>

#include "ecs/EntityCommandBuffer.h"
#include "game/core/scripts/IEntityWriter.h"

namespace Core::ECS {

// Over the world (not owned). Errors of the world's operations propagate unchanged.
//
// The buffers AddBuffer and SetBuffer hand out belong to the writer, so they stay valid when the entity
// changes shape afterwards (a view into the entity's chunk would then point at another row). What they
// hold is written into the entity before every later operation of this writer, at Flush and when the
// writer ends, the way a command buffer writes its buffers at playback; the last one handed out for an
// entity and element type wins.
class EntityManagerEntityWriter final : public IEntityWriter {
public:
    explicit EntityManagerEntityWriter(Ecs::World& entityManager) : _entityManager(&entityManager) {}
    ~EntityManagerEntityWriter() override;
    EntityManagerEntityWriter(const EntityManagerEntityWriter&) = delete;
    EntityManagerEntityWriter& operator=(const EntityManagerEntityWriter&) = delete;

    Ecs::Entity Instantiate(Ecs::Entity prefab) override;
    void DestroyEntity(Ecs::Entity e) override;
    Ecs::Entity CreateEntity() override;

    // Writes the buffers handed out so far into their entities (those still there with that buffer).
    void Flush();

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
    struct Handed {
        Ecs::Entity Entity;
        Ecs::Detail::RecordedBuffer Buffer;
        bool Live = true;  // false once replaced by a later one for the same entity and type
    };
    Ecs::BufferHeader* Hand(Ecs::Entity e, Ecs::TypeId type);

    Ecs::World* _entityManager;
    std::deque<Handed> _handed;  // a deque: handed-out headers never move
};

}  // namespace Core::ECS
