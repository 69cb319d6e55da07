#include "game/core/scripts/EntityManagerEntityWriter.h"

namespace Core::ECS {

Ecs::Entity EntityManagerEntityWriter::Instantiate(Ecs::Entity prefab) {
    return _entityManager->Instantiate(prefab);
}

void EntityManagerEntityWriter::DestroyEntity(Ecs::Entity e) {
    _entityManager->DestroyEntity(e);
}

Ecs::Entity EntityManagerEntityWriter::CreateEntity() {
    return _entityManager->CreateEntity();
}

void EntityManagerEntityWriter::AddComponentRaw(Ecs::Entity e, Ecs::TypeId type, const void* value) {
    _entityManager->AddRaw(e, type, value);
}

void EntityManagerEntityWriter::SetComponentRaw(Ecs::Entity e, Ecs::TypeId type, const void* value) {
    _entityManager->SetRaw(e, type, value);
}

void EntityManagerEntityWriter::AddComponentObjectRaw(Ecs::Entity e, Ecs::TypeId type,
                                                      std::shared_ptr<void> object,
                                                      Ecs::ObjectCloneFn clone) {
    _entityManager->AddObjectRaw(e, type, std::move(object), clone);
}

void EntityManagerEntityWriter::AddOrSetComponentRaw(Ecs::Entity e, Ecs::TypeId type, const void* value) {
    // Adding a component the entity has sets it: one copy with the new value either way.
    _entityManager->AddRaw(e, type, value);
}

std::shared_ptr<void> EntityManagerEntityWriter::GetComponentObjectRaw(Ecs::Entity e, Ecs::TypeId type) {
    return _entityManager->GetObjectRaw(e, type);
}

Ecs::BufferHeader* EntityManagerEntityWriter::AddBufferRaw(Ecs::Entity e, Ecs::TypeId type) {
    return _entityManager->AddBufferRaw(e, type);
}

Ecs::BufferHeader* EntityManagerEntityWriter::SetBufferRaw(Ecs::Entity e, Ecs::TypeId type) {
    // The live buffer with its current elements; changing it changes the entity at once.
    return _entityManager->GetBufferRawChecked(e, type);
}

void EntityManagerEntityWriter::SetEnabledRaw(Ecs::Entity e, Ecs::TypeId type, bool enabled) {
    _entityManager->SetEnabledRaw(e, type, enabled);
}

}  // namespace Core::ECS
