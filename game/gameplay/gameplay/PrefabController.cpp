/*
 * Gathers the baked PrefabComponent records into a map by key and answers static lookups through
 * the singleton instance. Awake builds the query and copies mesh and material names, so SetPrefabs
 * has to come before it; Start then launches the routine that waits for the records.
 * TryGetPrefabComponent depends on that routine, while GetPrefab, GetMesh and GetMaterial read
 * authored data and do not wait for a bake.
 */
#include "game/gameplay/gameplay/PrefabController.h"

#include <stdexcept>

#include "engine/app/DefaultWorld.h"
#include "engine/core/Log.h"

namespace Vantor::GamePlay {

void PrefabController::Awake() {
    Singleton<PrefabController>::Awake();
    _world = &Engine::DefaultWorld::Get();
    _query = _world->Query().All<PrefabComponent>().Build();
    _meshes.clear();
    _materials.clear();
    if (_prefabs) {
        for (const auto& [key, data] : _prefabs->ByKey) {
            // Empty names are left out, so asking for the mesh of a template that has none throws
            // instead of returning an empty string.
            if (!data.Mesh.empty()) _meshes[key] = data.Mesh;
            if (!data.Material.empty()) _materials[key] = data.Material;
        }
    }
}

void PrefabController::Start() {
    StartRoutine(Initialize());
}

Engine::Routine PrefabController::Initialize() {
    // The records are collected once, as soon as the query finds one. A record baked after that
    // moment does not enter the map.
    co_await Engine::WaitUntil([this] { return !_query.IsEmpty(); });
    _prefabComponents.clear();
    _query.ForEach<const PrefabComponent>(
        [this](const PrefabComponent& record) { _prefabComponents[record.TypePrefab] = record; });
    _isInitialized = true;
    Engine::Log::Info("PrefabSystem initialized with {} entries.", _prefabComponents.size());
}

bool PrefabController::TryGetPrefabComponent(TypePrefab type, PrefabComponent& prefab) {
    // The output is reset before any test, so a failed lookup leaves nothing from the caller's
    // earlier use. Its rotation is then all zeros, not the identity.
    prefab = PrefabComponent{};
    prefab.Rotation = Ecs::quaternion(0.0f, 0.0f, 0.0f, 0.0f);
    prefab.Pivot = Ecs::float2(0.0f);
    auto instance = Instance();
    if (!instance.IsAlive() || !instance->_isInitialized) return false;
    auto it = instance->_prefabComponents.find(type);
    if (it == instance->_prefabComponents.end()) return false;
    prefab = it->second;
    return true;
}

bool PrefabController::IsReady() {
    auto instance = Instance();
    return instance.IsAlive() && instance->_isInitialized;
}

const PrefabController& PrefabController::Checked() {
    auto instance = Instance();
    if (!instance.IsAlive()) throw std::out_of_range("no template registry in the scene");
    return *instance;
}

// The reference points into the shared table, which lives at least as long as this controller
// holds it.
const TemplateData& PrefabController::GetPrefab(TypePrefab type) {
    const auto& self = Checked();
    if (!self._prefabs) throw std::out_of_range("no authored templates");
    auto it = self._prefabs->ByKey.find(type);
    if (it == self._prefabs->ByKey.end())
        throw std::out_of_range("no template for key " + std::string(Name(type)));
    return it->second;
}

const std::string& PrefabController::GetMesh(TypePrefab type) {
    const auto& self = Checked();
    auto it = self._meshes.find(type);
    if (it == self._meshes.end()) throw std::out_of_range("no mesh for key " + std::string(Name(type)));
    return it->second;
}

const std::string& PrefabController::GetMaterial(TypePrefab type) {
    const auto& self = Checked();
    auto it = self._materials.find(type);
    if (it == self._materials.end())
        throw std::out_of_range("no material for key " + std::string(Name(type)));
    return it->second;
}

}  // namespace Vantor::GamePlay
