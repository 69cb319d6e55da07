#pragma once
// PrefabAuthoring: a scene object that stands for one authored entity template. On its first frame it is
// converted: the template becomes a template entity of the battle world and a record entity carries its
// PrefabComponent, which the registry (PrefabController) then collects. Both go when the object goes.
#include "ecs/World.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Node.h"
#include "game/gameplay/base/PrefabComponent.h"
#include "game/gameplay/gameplay/PrefabTemplates.h"

namespace Vantor::GamePlay {

class PrefabAuthoring : public Engine::Behaviour {
public:
    // Scene settings.
    TemplateData Prefab;
    GamePlay::TypePrefab TypePrefab = GamePlay::TypePrefab::None;

    bool IsBaked() const { return _baked; }

    // Converts one authored template into `world`: returns the record entity (holding PrefabComponent).
    // Logs "Bake <key name>". When a component cannot be written it throws and leaves nothing in `world`.
    static Ecs::Entity Bake(Ecs::World& world, GamePlay::TypePrefab key, const TemplateData& data);
    // One authoring object per template of the table, as children of `parent`.
    static void CreateAll(Engine::Node& parent, const PrefabTemplatesSO& table);

protected:
    void Start() override;
    // The baked template and its record go with the authoring object, so a later match bakes afresh.
    void OnDestroy() override;

private:
    bool _baked = false;
    Ecs::World* _world = nullptr;
    Ecs::Entity _record;
    Ecs::Entity _template;
};

}  // namespace Vantor::GamePlay
