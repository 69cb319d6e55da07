/*
 * Applies entity operations to the world directly, while handing out buffers as private copies.
 * Each operation first calls Flush, which writes those copies back, so it sees what the caller put
 * in them. The destructor flushes a last time, so the world must outlive the writer.
 */
#include "game/core/scripts/EntityManagerEntityWriter.h"

#include "engine/core/Log.h"

namespace Core::ECS {

Ecs::Entity EntityManagerEntityWriter::Instantiate(Ecs::Entity prefab) {
    Flush();
    return _entityManager->Instantiate(prefab);
}

void EntityManagerEntityWriter::DestroyEntity(Ecs::Entity e) {
    // Flushing comes before the destroy, while the entity can still take its pending contents.
    Flush();
    _entityManager->DestroyEntity(e);
}

Ecs::Entity EntityManagerEntityWriter::CreateEntity() {
    Flush();
    return _entityManager->CreateEntity();
}

void EntityManagerEntityWriter::AddComponentRaw(Ecs::Entity e, Ecs::TypeId type, const void* value) {
    Flush();
    _entityManager->AddRaw(e, type, value);
}

void EntityManagerEntityWriter::SetComponentRaw(Ecs::Entity e, Ecs::TypeId type, const void* value) {
    Flush();
    _entityManager->SetRaw(e, type, value);
}

void EntityManagerEntityWriter::AddComponentObjectRaw(Ecs::Entity e, Ecs::TypeId type,
                                                      std::shared_ptr<void> object,
                                                      Ecs::ObjectCloneFn clone) {
    Flush();
    _entityManager->AddObjectRaw(e, type, std::move(object), clone);
}

void EntityManagerEntityWriter::AddOrSetComponentRaw(Ecs::Entity e, Ecs::TypeId type, const void* value) {
    Flush();
    // Adding a component the entity has sets it: one copy with the new value either way.
    _entityManager->AddRaw(e, type, value);
}

std::shared_ptr<void> EntityManagerEntityWriter::GetComponentObjectRaw(Ecs::Entity e, Ecs::TypeId type) {
    Flush();
    return _entityManager->GetObjectRaw(e, type);
}

Ecs::BufferHeader* EntityManagerEntityWriter::AddBufferRaw(Ecs::Entity e, Ecs::TypeId type) {
    Flush();
    _entityManager->AddBufferRaw(e, type);
    return Hand(e, type);
}

Ecs::BufferHeader* EntityManagerEntityWriter::SetBufferRaw(Ecs::Entity e, Ecs::TypeId type) {
    // Without this flush the new copy would miss elements the caller put in an earlier one.
    Flush();
    // Starts with the elements the entity has now.
    return Hand(e, type);
}

// Copies the entity's current buffer into a new record and returns the copy's header. Older
// records for the same entity and type are only marked dead, not erased, since the caller may
// still hold their headers.
Ecs::BufferHeader* EntityManagerEntityWriter::Hand(Ecs::Entity e, Ecs::TypeId type) {
    const Ecs::BufferHeader* live = _entityManager->GetBufferRawChecked(e, type);
    for (auto& h : _handed)
        if (h.Live && h.Entity == e && h.Buffer.Type() == type) h.Live = false;
    Handed& handed = _handed.emplace_back(Handed{e, Ecs::Detail::RecordedBuffer(type)});
    Ecs::BufferOps::Assign(handed.Buffer.Header(), live, Ecs::GetTypeInfo(type).ElementSize);
    return handed.Buffer.Header();
}

// Records stay live after being written, so a caller may go on filling one: a buffer flushed as
// [1, 2] that then gains 3 is written again as [1, 2, 3] next time.
void EntityManagerEntityWriter::Flush() {
    for (auto& h : _handed) {
        if (!h.Live || !_entityManager->Exists(h.Entity)) continue;
        // The buffer may have been removed since it was handed out; its contents are then dropped.
        if (Ecs::BufferHeader* live = _entityManager->GetBufferRaw(h.Entity, h.Buffer.Type()))
            Ecs::BufferOps::Assign(live, h.Buffer.Header(), Ecs::GetTypeInfo(h.Buffer.Type()).ElementSize);
    }
}

// An exception leaving a destructor would end the program, so a failed last write is logged
// instead.
EntityManagerEntityWriter::~EntityManagerEntityWriter() {
    try {
        Flush();
    } catch (const std::exception& e) {
        Engine::Log::Error("Entity writer: the buffers handed out could not be written: {}", e.what());
    }
}

void EntityManagerEntityWriter::SetEnabledRaw(Ecs::Entity e, Ecs::TypeId type, bool enabled) {
    Flush();
    _entityManager->SetEnabledRaw(e, type, enabled);
}

}  // namespace Core::ECS
