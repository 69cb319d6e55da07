/*
 * Holds the player's live resources as clones of the table's templates and connects them to the
 * cached backend records, their recovery loops and their listeners. Awake finds the table, Start
 * launches InitAsync, and that fills the list, waits for a login and then loads. The static entry
 * points work on the live singleton, so a duplicate manager stays idle. Listener ids are noted in
 * two lists, one for the next scene load and one for a full removal.
 */
#include "game/core/mn/GameResourcesMN.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/core/mn/PlayFabMN.h"
#include "game/core/scripts/ExtensionMN.h"

namespace Core::GameResources {

namespace {

GameResourcesMN* Live() {
    return GameResourcesMN::Instance().Get();
}

}  // namespace

void GameResourcesMN::Awake() {
    Singleton::Awake();
    if (Live() != this) return;
    if (!Data) Data = Engine::Assets::Load<GameResourcesData>(DATA_FILE);
    if (!Data) {
        Engine::Log::Error("GameResourcesMN: no resource table; the player has no resources");
        // An empty table stands in, because InitAsync dereferences Data without a test.
        Data = std::make_shared<GameResourcesData>();
    }
    if (Engine::Runtime::HasCurrent()) {
        // The callback captures this, so OnDestroy has to take it off before the manager goes.
        _sceneLoadedListener = Engine::Runtime::Current().AddSceneLoadedListener(
            [this](const Engine::SceneDefinition&) { OnSceneLoaded(); });
    }
}

void GameResourcesMN::Start() {
    if (Live() != this) return;
    StartRoutine(InitAsync());
}

void GameResourcesMN::OnDestroy() {
    if (_sceneLoadedListener != 0 && Engine::Runtime::HasCurrent()) {
        Engine::Runtime::Current().RemoveSceneLoadedListener(_sceneLoadedListener);
    }
    _sceneLoadedListener = 0;
}

Engine::Routine GameResourcesMN::InitAsync() {
    _gameResourceInfos.clear();
    for (const GameResourceInfo& info : Data->GameResourceInfos) {
        // Each resource has its own heap object, so pointers handed out and running recovery loops
        // stay valid when the vector grows.
        auto copy = std::make_unique<GameResourceInfo>();
        *copy = Core::Extension::ExtensionMN::DeepClone(info);
        _gameResourceInfos.push_back(std::move(copy));
    }
    // Load writes InitValue where the cache has no record, so it is held back until the client
    // reports a login.
    co_await Engine::WaitUntil([] { return Core::PlayFab::PlayFabMN::IsLogin(); });
    LoadResources();
}

void GameResourcesMN::OnSceneLoaded() {
    for (const auto& [key, id] : _actionAdjustResourcesCurrentScene) RemoveEventResourceValueChanged(key, id);
    // Unhooked pairs are not needed again: unhooking twice would do nothing.
    _actionAdjustResourcesCurrentScene.clear();
}

GameResourceInfo* GameResourcesMN::GetGameResourceInfo(const std::string& key) {
    GameResourcesMN* mn = Live();
    if (!mn) return nullptr;
    // The first match wins, so of two resources with the same key the later one cannot be reached
    // by key.
    for (const auto& info : mn->_gameResourceInfos) {
        if (info->Key == key) return info.get();
    }
    Engine::Log::Error("Dont have resource key: {}", key);
    return nullptr;
}

void GameResourcesMN::AddGameResourceInfo(std::unique_ptr<GameResourceInfo> info) {
    GameResourcesMN* mn = Live();
    if (!mn || !info) return;
    for (const auto& held : mn->_gameResourceInfos) {
        if (held.get() == info.get()) return;
    }
    mn->_gameResourceInfos.push_back(std::move(info));
}

void GameResourcesMN::LoadResources() {
    GameResourcesMN* mn = Live();
    if (!mn) return;
    for (const auto& info : mn->_gameResourceInfos) {
        info->Load();
        mn->StartRoutine(info->RecoveryCoroutine());
    }
}

void GameResourcesMN::AdjustResource(const std::string& key, double change) {
    if (GameResourceInfo* info = GetGameResourceInfo(key)) info->Adjust(change);
}

int GameResourcesMN::AddEventResourceValueChanged(const std::string& key, ResourceListener listener,
                                                  bool isAutoRemove) {
    GameResourcesMN* mn = Live();
    if (!mn) return 0;
    int id = 0;
    if (GameResourceInfo* info = GetGameResourceInfo(key))
        id = info->OnValueChanged.AddListener(std::move(listener));
    // For an unknown key the stored id is 0, which the removal ignores.
    mn->_actionAdjustResourcesAll.emplace_back(key, id);
    if (isAutoRemove) mn->_actionAdjustResourcesCurrentScene.emplace_back(key, id);
    return id;
}

void GameResourcesMN::RemoveEventResourceValueChanged(const std::string& key, int listenerId) {
    if (!Live() || listenerId == 0) return;
    if (GameResourceInfo* info = GetGameResourceInfo(key)) info->OnValueChanged.RemoveListener(listenerId);
}

void GameResourcesMN::RemoveAllEventResourceValueChanged() {
    GameResourcesMN* mn = Live();
    if (!mn) return;
    // The removal leaves both lists alone, so looping over one here is valid; they are cleared
    // only afterwards.
    for (const auto& [key, id] : mn->_actionAdjustResourcesAll) RemoveEventResourceValueChanged(key, id);
    mn->_actionAdjustResourcesAll.clear();
    mn->_actionAdjustResourcesCurrentScene.clear();
}

}  // namespace Core::GameResources
