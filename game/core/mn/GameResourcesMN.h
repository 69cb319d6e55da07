#pragma once
// GameResourcesMN: the framework manager of the player's persisted resources. On its first frame it copies
// the templates of its table (never changing them), waits for a backend login and loads every resource from
// the cached records, starting its recovery loop. Listeners hooked through it can be dropped at the next
// scene load (isAutoRemove) or all at once (logout). Every entry point does nothing without a manager.
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "game/core/mn/GameResourceInfo.h"
#include "game/core/mn/GameResourcesData.h"
#include "game/core/scripts/Singleton.h"

namespace Core::GameResources {

using ResourceListener = std::function<void(double)>;

class GameResourcesMN : public Core::DesignPattern::Singleton<GameResourcesMN> {
public:
    static constexpr const char* DATA_FILE = "resources";

    // Scene setting; read from the data asset "resources" at creation when not set.
    std::shared_ptr<const GameResourcesData> Data;

    // The live resource of that key; none (logged) when there is none.
    static GameResourceInfo* GetGameResourceInfo(const std::string& key);
    template <typename E>
    requires std::is_enum_v<E>
    static GameResourceInfo* GetGameResourceInfo(E key) {
        return GetGameResourceInfo(std::string(NameOf(key)));
    }
    // Appends the live resource (owned by the manager from now on); an object already held is not added
    // twice.
    static void AddGameResourceInfo(std::unique_ptr<GameResourceInfo> info);
    // Loads every live resource from the cache and starts its recovery loop (a running loop is not doubled).
    static void LoadResources();
    static void AdjustResource(const std::string& key, double change);
    // Hooks a listener (told each change amount) to the resource; gives an id for the removal, 0 without a
    // manager. The pair is kept even when the key is unknown. With isAutoRemove it is unhooked at the next
    // scene load.
    static int AddEventResourceValueChanged(const std::string& key, ResourceListener listener,
                                            bool isAutoRemove);
    static void RemoveEventResourceValueChanged(const std::string& key, int listenerId);
    // Unhooks every listener hooked through the manager.
    static void RemoveAllEventResourceValueChanged();

    const std::vector<std::unique_ptr<GameResourceInfo>>& GameResourceInfos() const {
        return _gameResourceInfos;
    }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Engine::Routine InitAsync();
    void OnSceneLoaded();

    std::vector<std::unique_ptr<GameResourceInfo>> _gameResourceInfos;
    std::vector<std::pair<std::string, int>> _actionAdjustResourcesCurrentScene;
    std::vector<std::pair<std::string, int>> _actionAdjustResourcesAll;
    int _sceneLoadedListener = 0;
};

}  // namespace Core::GameResources
