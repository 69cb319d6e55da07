#pragma once
// The runtime: owns the root nodes, runs the behaviours' lifecycle steps, routines and timers, performs
// deferred destroys and replaces scenes. One runtime is current at a time (the app's); tests make their own.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Node.h"
#include "engine/core/Routine.h"

namespace Engine {

// A template for nodes: Build fills a fresh node (behaviours, children, settings).
struct Prefab {
    std::string Name;
    std::function<void(Node&)> Build;
};

// A scene: registered under a name and a path; Build creates its objects.
struct SceneDefinition {
    std::string Name;
    std::string Path;
    std::function<void(Runtime&)> Build;
};

// The operation of one scene load; done on a later frame, once the new scene has been built.
class SceneLoadOperation : public AsyncOperation {
public:
    explicit SceneLoadOperation(std::string scene) : Scene(std::move(scene)) {}
    const std::string Scene;  // the name or path the load was asked with
};

class Runtime {
public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Current();
    static bool HasCurrent();

    // --- objects
    Node* CreateNode(std::string name, Node* parent = nullptr);
    // Builds a node from the prefab; every Awake of the new behaviours runs before this returns.
    Node* Instantiate(const Prefab& prefab, Node* parent = nullptr);
    Node* Instantiate(std::string name, const std::function<void(Node&)>& build, Node* parent = nullptr);
    size_t RootCount() const { return _roots.size(); }
    Node* Root(size_t index) const { return index < _roots.size() ? _roots[index].get() : nullptr; }
    // Destroys every object now, surviving ones too, with their destroy steps.
    void DestroyAll();
    // A node by path from a root: "Root/Child/Grandchild".
    Node* Find(std::string_view path) const;

    // --- scenes
    void RegisterScene(SceneDefinition scene);
    bool IsSceneRegistered(std::string_view nameOrPath) const;
    // Starts replacing the current scene. The operation completes at the end of a later frame.
    std::shared_ptr<SceneLoadOperation> LoadSceneAsync(std::string_view nameOrPath);
    // The scene last loaded, or null.
    const SceneDefinition* ActiveScene() const;
    // True when the active scene has this name or path.
    bool IsActiveScene(std::string_view nameOrPath) const;
    int AddSceneLoadedListener(std::function<void(const SceneDefinition&)> listener);
    void RemoveSceneLoadedListener(int id);

    // --- the frame, in order
    void BeginFrame(float unscaledDelta);
    void RunStart();
    void RunUpdate();
    void RunRoutinesAndTimers();
    void RunLateUpdate();
    void EndFrame();
    // All of the above, for code that has no ECS world or renderer in between.
    void Step(float unscaledDelta);

    // --- used by Behaviour and Node
    RoutineId AddRoutine(Behaviour& owner, Routine::Handle handle);
    void StopRoutine(Behaviour& owner, RoutineId id);
    void StopRoutines(Behaviour& owner);
    void AddTimer(Behaviour& owner, std::function<void()> action, float delay, float rate, bool repeating);
    void CancelTimers(Behaviour& owner);
    void QueueDestroy(Node& node);
    void OnBehaviourAttached(Behaviour& behaviour);
    // Awake (when due) and OnEnable for a behaviour whose node is active.
    void Activate(Behaviour& behaviour);
    void Deactivate(Behaviour& behaviour);
    size_t LiveRoutineCount() const;

private:
    struct RoutineEntry {
        RoutineId Id;
        Behaviour* Owner;
        Routine::Handle Handle;
        bool Stopped = false;
    };
    struct TimerEntry {
        Behaviour* Owner;
        std::function<void()> Action;
        double Next;
        float Rate;
        bool Repeating;
        int64_t CreatedFrame;
        bool Cancelled = false;
    };
    struct PendingLoad {
        std::shared_ptr<SceneLoadOperation> Operation;
        const SceneDefinition* Scene;
        int64_t RequestFrame;
    };

    void CollectBehaviours();
    void CollectActive(Node& node);
    void DestroyNow(Node& node);
    void RunDestroySteps(Node& node);
    void SweepRoutines();
    void PerformLoad(const PendingLoad& load);
    const SceneDefinition* FindScene(std::string_view nameOrPath) const;
    std::vector<std::unique_ptr<Node>>& Siblings(Node& node);

    std::vector<std::unique_ptr<Node>> _roots;
    std::vector<Behaviour*> _frameList;  // reused every phase
    std::vector<RoutineEntry> _routines;
    std::deque<TimerEntry> _timers;
    std::vector<Ref<Node>> _destroyQueue;
    std::vector<Ref<Behaviour>> _pendingAwake;
    int _instantiateDepth = 0;
    // Routines being resumed right now (one starting another nests). Frames are freed only at depth 0.
    int _routineDepth = 0;
    RoutineId _nextRoutineId = 1;

    std::vector<std::unique_ptr<SceneDefinition>> _scenes;
    const SceneDefinition* _activeScene = nullptr;
    std::vector<PendingLoad> _pendingLoads;
    std::vector<std::pair<int, std::function<void(const SceneDefinition&)>>> _sceneLoadedListeners;
    int _nextListenerId = 1;

    friend class Node;
};

}  // namespace Engine
