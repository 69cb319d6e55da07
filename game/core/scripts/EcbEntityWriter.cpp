/*
 * Forwards entity operations to a command buffer, so the world stays as it is until the buffer's
 * owner plays it back. Entities and buffer headers returned here come from that command buffer.
 * The operations it cannot record only log an error, so callers must not count on their effect.
 */
#include "game/core/scripts/EcbEntityWriter.h"

#include "engine/core/Log.h"

namespace Core::ECS {

Ecs::Entity EcbEntityWriter::Instantiate(Ecs::Entity prefab) {
    return _ecb->Instantiate(prefab);
}

void EcbEntityWriter::DestroyEntity(Ecs::Entity e) {
    _ecb->DestroyEntity(e);
}

Ecs::Entity EcbEntityWriter::CreateEntity() {
    return _ecb->CreateEntity();
}

void EcbEntityWriter::AddComponentRaw(Ecs::Entity e, Ecs::TypeId type, const void* value) {
    _ecb->AddRaw(e, type, value);
}

void EcbEntityWriter::SetComponentRaw(Ecs::Entity e, Ecs::TypeId type, const void* value) {
    _ecb->SetRaw(e, type, value);
}

// The object passed in is not kept: the writer's reference to it ends with the call.
void EcbEntityWriter::AddComponentObjectRaw(Ecs::Entity, Ecs::TypeId, std::shared_ptr<void>,
                                            Ecs::ObjectCloneFn) {
    Engine::Log::Error("Can't do with ecb");
}

void EcbEntityWriter::AddOrSetComponentRaw(Ecs::Entity e, Ecs::TypeId type, const void* value) {
    // Playback of an add on an entity that has the component sets it.
    _ecb->AddRaw(e, type, value);
}

// Always null here, so code written for either kind of writer must check the result.
std::shared_ptr<void> EcbEntityWriter::GetComponentObjectRaw(Ecs::Entity, Ecs::TypeId) {
    Engine::Log::Error("Can't do with ecb");
    return nullptr;
}

Ecs::BufferHeader* EcbEntityWriter::AddBufferRaw(Ecs::Entity e, Ecs::TypeId type) {
    return _ecb->AddBufferRaw(e, type);
}

Ecs::BufferHeader* EcbEntityWriter::SetBufferRaw(Ecs::Entity e, Ecs::TypeId type) {
    return _ecb->SetBufferRaw(e, type);
}

void EcbEntityWriter::SetEnabledRaw(Ecs::Entity, Ecs::TypeId, bool) {
    Engine::Log::Error("Can't enable/disable component in ECB");
}

}  // namespace Core::ECS
