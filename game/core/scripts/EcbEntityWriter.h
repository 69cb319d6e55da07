#pragma once
// The deferred entity writer: records every operation into the caller's command buffer, played back later.
#include "ecs/EntityCommandBuffer.h"
#include "game/core/scripts/IEntityWriter.h"

namespace Core::ECS {

// Value type over a command buffer the caller owns, plays back and releases; it must not outlive it.
// Entities it returns are that buffer's placeholders. Companion objects and enabling cannot be deferred:
// those operations log an error and change nothing.
class EcbEntityWriter final : public IEntityWriter {
public:
    explicit EcbEntityWriter(Ecs::EntityCommandBuffer& ecb) : _ecb(&ecb) {}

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
    // Starts from the contents the entity's buffer will have at this point of playback (the last buffer
    // recorded for it in this command buffer, or else its live contents); the last one recorded wins.
    Ecs::BufferHeader* SetBufferRaw(Ecs::Entity e, Ecs::TypeId type) override;
    void SetEnabledRaw(Ecs::Entity e, Ecs::TypeId type, bool enabled) override;

private:
    Ecs::EntityCommandBuffer* _ecb;
};

}  // namespace Core::ECS
