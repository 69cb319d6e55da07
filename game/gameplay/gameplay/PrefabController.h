#pragma once
// PrefabController: the battle scene's registry of entity templates by TypePrefab key. Once the baked
// templates are in the battle world it collects their records (IsInitialized); every creator of battle
// entities asks it for the template of its key and creates nothing while it answers false.
#include <map>
#include <memory>
#include <string>

#include "ecs/Query.h"
#include "ecs/World.h"
#include "engine/core/Routine.h"
#include "game/core/scripts/Singleton.h"
#include "game/gameplay/base/PrefabComponent.h"
#include "game/gameplay/gameplay/PrefabTemplates.h"

namespace Vantor::GamePlay {

class PrefabController : public Core::DesignPattern::Singleton<PrefabController> {
public:
    // Scene setting: the authored templates (meshes, materials and GetPrefab read them).
    void SetPrefabs(std::shared_ptr<const PrefabTemplatesSO> prefabs) { _prefabs = std::move(prefabs); }

    // The record of `type` once initialised; false and a zeroed record before that, without an instance,
    // or for a key with no template.
    static bool TryGetPrefabComponent(TypePrefab type, PrefabComponent& prefab);
    // The authored template, mesh name or material name of a key. Throw std::out_of_range for a key the
    // authored templates lack (or without an instance).
    static const TemplateData& GetPrefab(TypePrefab type);
    static const std::string& GetMesh(TypePrefab type);
    static const std::string& GetMaterial(TypePrefab type);
    // True once the registered instance has collected the records.
    static bool IsReady();

    bool IsInitialized() const { return _isInitialized; }
    size_t Count() const { return _prefabComponents.size(); }

protected:
    void Awake() override;
    void Start() override;

private:
    Engine::Routine Initialize();
    static const PrefabController& Checked();

    std::shared_ptr<const PrefabTemplatesSO> _prefabs;
    bool _isInitialized = false;
    std::map<TypePrefab, PrefabComponent> _prefabComponents;
    std::map<TypePrefab, std::string> _meshes;
    std::map<TypePrefab, std::string> _materials;
    Ecs::World* _world = nullptr;
    Ecs::Query _query;
};

}  // namespace Vantor::GamePlay
