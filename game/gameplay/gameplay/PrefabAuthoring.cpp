/*
 * Turns authored templates into battle-world entities in two steps: CreateAll hangs one node per
 * table entry under a parent and copies the entry into it, and Start later bakes that copy. A bake
 * yields two entities, the template and a record whose PrefabComponent points at it. The object
 * keeps both handles and the world, so OnDestroy can remove exactly what Start made.
 */
#include "game/gameplay/gameplay/PrefabAuthoring.h"

#include "engine/app/DefaultWorld.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/gameplay/gameplay/TemplateComponents.h"

namespace Vantor::GamePlay {

Ecs::Entity PrefabAuthoring::Bake(Ecs::World& world, GamePlay::TypePrefab key, const TemplateData& data) {
    Ecs::Entity record = world.CreateEntity();

    PrefabComponent component;
    component.VfxDuration = data.ParticleDuration.value_or(0.0f);
    component.Pivot = Ecs::float2(0.5f, 0.5f);
    // The pivot becomes a fraction of the sprite size: 64 x 128 pixels with the pivot at (32, 32)
    // gives (0.5, 0.25). Without a sprite, or with a zero size that would divide by zero, the
    // centre stays.
    if (data.Sprite && data.Sprite->Width > 0 && data.Sprite->Height > 0)
        component.Pivot =
            Ecs::float2(data.Sprite->PivotX / data.Sprite->Width, data.Sprite->PivotY / data.Sprite->Height);

    // The template itself, without transform components unless it lists them.
    Ecs::Entity prefab = world.CreateEntity();
    try {
        for (const auto& c : data.Components) TemplateComponents::Write(world, prefab, data, c);
    } catch (...) {
        // A half-written template is not a template: systems would see it. Nothing of it stays.
        world.DestroyEntity(prefab);
        world.DestroyEntity(record);
        throw;
    }
    world.MakeTemplate(prefab);

    component.Prefab = prefab;
    component.Scale = data.Scale;
    component.Position = Ecs::float3(data.Position.X, data.Position.Y, data.Position.Z);
    component.Rotation =
        Ecs::Math::Quaternion(data.Rotation.X, data.Rotation.Y, data.Rotation.Z, data.Rotation.W);
    component.TypePrefab = key;
    // Until this line the record is an empty entity, so no query for PrefabComponent finds it
    // before its template is complete.
    world.AddComponent(record, component);
    Engine::Log::Info("Bake {}", Name(key));
    return record;
}

void PrefabAuthoring::CreateAll(Engine::Node& parent, const PrefabTemplatesSO& table) {
    for (const auto& [key, data] : table.ByKey) {
        Engine::Node* node = parent.GetRuntime().CreateNode(std::string(Name(key)), &parent);
        auto* authoring = node->AddBehaviour<PrefabAuthoring>();
        authoring->Prefab = data;
        authoring->TypePrefab = key;
    }
}

void PrefabAuthoring::Start() {
    if (_baked) return;
    _baked = true;
    Ecs::World& world = Engine::DefaultWorld::Get();
    _record = Bake(world, TypePrefab, Prefab);
    // Bake returns just the record, so the template's handle is read back from the component.
    _template = world.GetComponent<PrefabComponent>(_record).Prefab;
    _world = &world;
}

void PrefabAuthoring::OnDestroy() {
    // A null world means that nothing was baked or that both entities are already gone.
    if (!_world) return;
    _world->DestroyEntity(_template);
    _world->DestroyEntity(_record);
    _world = nullptr;
}

}  // namespace Vantor::GamePlay
