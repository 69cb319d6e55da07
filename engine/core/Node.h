#pragma once
// A scene object: name, own active flag, parent and children, a transform and behaviours. Nodes own their
// children and behaviours; root nodes are owned by the runtime. Refer to nodes through Ref<Node>.
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace Engine {

class Runtime;

class Node final : public Object {
public:
    Node(Runtime& runtime, std::string name);
    ~Node() override;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    Runtime& GetRuntime() const { return *_runtime; }

    // --- hierarchy
    Node* Parent() const { return _parent; }
    Node& Root();
    size_t ChildCount() const { return _children.size(); }
    Node* Child(size_t index) const { return index < _children.size() ? _children[index].get() : nullptr; }
    // Moves this node under `parent` (null: becomes a root), keeping its local transform.
    void SetParent(Node* parent);
    // Direct child by name, or a path of names separated by '/'.
    Node* Find(std::string_view path) const;
    bool IsChildOf(const Node& other) const;
    // Moves this node to `index` among its siblings (clamped to the last place); UI draws siblings in order.
    void SetSiblingIndex(size_t index);

    // --- activity
    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);

    // --- transform (position in world units, rotation as a quaternion)
    glm::vec3 LocalPosition{0.0f};
    glm::quat LocalRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 LocalScale{1.0f};
    glm::mat4 LocalMatrix() const;
    glm::mat4 WorldMatrix() const;
    glm::vec3 WorldPosition() const;
    void SetWorldPosition(const glm::vec3& position);

    // --- behaviours
    // Adds a behaviour. Its Awake runs at once (or, inside Instantiate, once the whole prefab is built; on an
    // inactive node, when the node first becomes active), then OnEnable when active.
    template <typename T, typename... Args>
    T* AddBehaviour(Args&&... args) {
        auto behaviour = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = behaviour.get();
        Attach(std::move(behaviour));
        return raw;
    }

    template <typename T>
    T* GetBehaviour() const {
        for (auto& b : _behaviours)
            if (auto* t = dynamic_cast<T*>(b.get())) return t;
        return nullptr;
    }

    // First behaviour of type T on this node or below, depth first.
    template <typename T>
    T* GetBehaviourInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return nullptr;
        if (auto* t = GetBehaviour<T>()) return t;
        for (auto& child : _children)
            if (auto* t = child->GetBehaviourInChildren<T>(includeInactive)) return t;
        return nullptr;
    }

    template <typename T>
    void GetBehavioursInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return;
        for (auto& b : _behaviours)
            if (auto* t = dynamic_cast<T*>(b.get())) out.push_back(t);
        for (auto& child : _children) child->GetBehavioursInChildren<T>(out, includeInactive);
    }

    const std::vector<std::unique_ptr<Behaviour>>& Behaviours() const { return _behaviours; }

    // Schedules this node and its children for destruction at the end of the frame.
    void Destroy();
    // Roots marked so survive scene loads (marking a child logs a warning and does nothing).
    void DontDestroyOnLoad();
    bool SurvivesLoads() const { return _survivesLoads; }

private:
    friend class Runtime;

    void Attach(std::unique_ptr<Behaviour> behaviour);
    // Runs OnEnable/OnDisable (and a first Awake) below this node after its hierarchy activity changed.
    void PropagateActivity(bool nowActive);
    std::unique_ptr<Node> DetachChild(Node* child);

    Runtime* _runtime;
    std::string _name;
    Node* _parent = nullptr;
    std::vector<std::unique_ptr<Node>> _children;
    std::vector<std::unique_ptr<Behaviour>> _behaviours;
    bool _activeSelf = true;
    bool _survivesLoads = false;
};

}  // namespace Engine
