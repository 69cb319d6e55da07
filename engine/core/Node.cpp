/*
 * Keeps the scene tree consistent while nodes are moved, switched on or off and looked up by path.
 * A child is owned by its parent's list and a root by the runtime's, while _parent is only a plain
 * pointer back up, so a move has to change both. Hierarchy activity is not stored but worked out
 * by walking up the parents; SetActive and SetParent therefore compare it before and after their
 * change, and only a difference goes down the subtree to the runtime's Activate or Deactivate.
 */
#include "engine/core/Node.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace Engine {

Node::Node(Runtime& runtime, std::string name) : _runtime(&runtime), _name(std::move(name)) {}

Node::~Node() = default;

Node& Node::Root() {
    Node* n = this;
    while (n->_parent) n = n->_parent;
    return *n;
}

bool Node::IsChildOf(const Node& other) const {
    for (const Node* n = _parent; n; n = n->_parent)
        if (n == &other) return true;
    return false;
}

void Node::SetSiblingIndex(size_t index) {
    auto& siblings = _runtime->Siblings(*this);
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& s) { return s.get() == this; });
    if (it == siblings.end()) return;
    std::unique_ptr<Node> self = std::move(*it);
    siblings.erase(it);
    // The index counts places after the node was taken out: in A, B, C, moving A to 1 gives B, A,
    // C, and moving it to 9 is clamped to 2, giving B, C, A.
    index = std::min(index, siblings.size());
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
}

// Goes down one name at a time; "a/b" takes "a", then looks for "b" below it. An empty path gives
// this node itself. The first child with a matching name is followed with no going back, so a
// later child of the same name is not tried.
Node* Node::Find(std::string_view path) const {
    const Node* current = this;
    while (!path.empty() && current) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Node* next = nullptr;
        for (auto& child : current->_children)
            if (child->_name == part) {
                next = child.get();
                break;
            }
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Node*>(current);
}

bool Node::ActiveInHierarchy() const {
    for (const Node* n = this; n; n = n->_parent)
        if (!n->_activeSelf) return false;
    return true;
}

void Node::SetActive(bool active) {
    if (_activeSelf == active) return;
    bool wasActive = ActiveInHierarchy();
    _activeSelf = active;
    bool nowActive = ActiveInHierarchy();
    if (wasActive != nowActive) PropagateActivity(nowActive);
}

void Node::PropagateActivity(bool nowActive) {
    // Index loops: a step may add behaviours or children.
    for (size_t i = 0; i < _behaviours.size(); ++i) {
        Behaviour& b = *_behaviours[i];
        if (nowActive) _runtime->Activate(b);
        else _runtime->Deactivate(b);
    }
    for (size_t i = 0; i < _children.size(); ++i) {
        Node& child = *_children[i];
        // A child whose own flag is off was inactive before and stays so, hence its whole subtree
        // is left out.
        if (child._activeSelf) child.PropagateActivity(nowActive);
    }
}

void Node::SetParent(Node* parent) {
    if (parent == _parent) return;
    if (parent && (parent == this || parent->IsChildOf(*this))) {
        Log::Error("SetParent: '{}' cannot become a child of its own descendant '{}'", _name, parent->_name);
        return;
    }
    // Has to be read before the detach, which cuts off the ancestors that decide it.
    bool wasActive = ActiveInHierarchy();
    std::unique_ptr<Node> self = _parent ? _parent->DetachChild(this) : nullptr;
    // DetachChild clears _parent, so this search also runs for a former child; it then finds
    // nothing and self keeps the node.
    if (!_parent) {
        auto& roots = _runtime->_roots;
        auto it = std::find_if(roots.begin(), roots.end(), [this](auto& r) { return r.get() == this; });
        if (it != roots.end()) {
            self = std::move(*it);
            roots.erase(it);
        }
    }
    if (!self) return;
    _parent = parent;
    if (parent) parent->_children.push_back(std::move(self));
    else _runtime->_roots.push_back(std::move(self));
    bool nowActive = ActiveInHierarchy();
    if (wasActive != nowActive) PropagateActivity(nowActive);
}

// The caller becomes the owner; dropping the result frees the node with everything below it.
std::unique_ptr<Node> Node::DetachChild(Node* child) {
    auto it = std::find_if(_children.begin(), _children.end(), [child](auto& c) { return c.get() == child; });
    if (it == _children.end()) return nullptr;
    std::unique_ptr<Node> owned = std::move(*it);
    _children.erase(it);
    owned->_parent = nullptr;
    return owned;
}

// Scale applies first, then rotation, then translation: with scale 2 and position (1, 0, 0), the
// point (1, 0, 0) lands on (3, 0, 0).
glm::mat4 Node::LocalMatrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), LocalPosition);
    m *= glm::mat4_cast(LocalRotation);
    return glm::scale(m, LocalScale);
}

glm::mat4 Node::WorldMatrix() const {
    return _parent ? _parent->WorldMatrix() * LocalMatrix() : LocalMatrix();
}

glm::vec3 Node::WorldPosition() const { return glm::vec3(WorldMatrix()[3]); }

void Node::SetWorldPosition(const glm::vec3& position) {
    if (!_parent) {
        LocalPosition = position;
        return;
    }
    LocalPosition = glm::vec3(glm::inverse(_parent->WorldMatrix()) * glm::vec4(position, 1.0f));
}

void Node::Attach(std::unique_ptr<Behaviour> behaviour) {
    Behaviour& b = *behaviour;
    // Set before the runtime is told, since OnBehaviourAttached reads the node and may run Awake
    // at once.
    b._node = this;
    _behaviours.push_back(std::move(behaviour));
    _runtime->OnBehaviourAttached(b);
}

void Node::Destroy() { _runtime->QueueDestroy(*this); }

void Node::DontDestroyOnLoad() {
    if (_parent) {
        Log::Warning("DontDestroyOnLoad only works for root objects: '{}' is a child of '{}'", _name,
                     _parent->_name);
        return;
    }
    _survivesLoads = true;
}

}  // namespace Engine
