/*
 * Owns the root nodes and drives them through the frame, with Step calling the phases in their
 * fixed order. Flags on each behaviour record which steps it has had, so Awake, Start and
 * OnDestroy run once and OnDisable follows only an OnEnable. Code called from here may change the
 * very lists being walked; removals are therefore mostly marked or queued first and carried out at
 * set points, such as EndFrame for nodes and loads or SweepRoutines for coroutine frames.
 */
#include "engine/core/Runtime.h"

#include <algorithm>

#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Time.h"

namespace Engine {
namespace {

Runtime* g_current = nullptr;

std::string StepName(const char* step, const Behaviour& b) {
    return fmt::format("{} of {} on '{}'", step, b.TypeName(), b.GetNode().Name());
}

// Tested right before each call, since the frame list is a snapshot and a behaviour earlier in it
// may have disabled or destroyed this one.
bool Runnable(const Behaviour& b) {
    return b.IsActiveAndEnabled() && !b.IsDestroyPending() && !b.GetNode().IsDestroyPending();
}

}  // namespace

Runtime::Runtime() {
    if (g_current) Log::Warning("A second runtime was made; it is now the current one");
    g_current = this;
    Time::Reset();
}

Runtime::~Runtime() {
    // Runs while this runtime is still registered, so destroy steps can still reach it through
    // Current.
    DestroyAll();
    for (auto& r : _routines)
        if (r.Handle) r.Handle.destroy();
    _routines.clear();
    // A newer runtime may have taken over as the current one; it must stay registered when an
    // older one goes.
    if (g_current == this) g_current = nullptr;
}

// Loops until no root is left instead of over a fixed count, so roots created by destroy steps are
// destroyed as well.
void Runtime::DestroyAll() {
    while (!_roots.empty()) DestroyNow(*_roots.back());
    _destroyQueue.clear();
    _pendingAwake.clear();
}

Runtime& Runtime::Current() {
    if (!g_current) throw std::logic_error("no engine runtime exists");
    return *g_current;
}

bool Runtime::HasCurrent() { return g_current != nullptr; }

// --- objects -------------------------------------------------------------------------------------------

Node* Runtime::CreateNode(std::string name, Node* parent) {
    auto node = std::make_unique<Node>(*this, std::move(name));
    Node* raw = node.get();
    if (parent) {
        // Linked directly, without SetParent: a new node has no behaviours or children whose
        // activity could change.
        raw->_parent = parent;
        parent->_children.push_back(std::move(node));
    } else {
        _roots.push_back(std::move(node));
    }
    return raw;
}

Node* Runtime::Instantiate(const Prefab& prefab, Node* parent) { return Instantiate(prefab.Name, prefab.Build, parent); }

Node* Runtime::Instantiate(std::string name, const std::function<void(Node&)>& build, Node* parent) {
    Node* node = CreateNode(std::move(name), parent);
    // While the depth is above 0, OnBehaviourAttached queues behaviours instead of waking them. A
    // nested Instantiate takes it from 1 to 2 and back, so only the outermost call reaches 0 and
    // runs the queue, when the whole object exists.
    ++_instantiateDepth;
    if (build) GuardNamed([&] { return fmt::format("Building '{}'", node->Name()); }, [&] { build(*node); });
    --_instantiateDepth;
    if (_instantiateDepth == 0) {
        // Creation steps of the whole new object, in the order the behaviours were added.
        auto pending = std::move(_pendingAwake);
        // The queue is emptied before the loop because an Awake may call Instantiate, which fills
        // the same member again.
        _pendingAwake.clear();
        for (auto& ref : pending)
            if (Behaviour* b = ref.Get(); b && b->GetNode().ActiveInHierarchy()) Activate(*b);
    }
    return node;
}

Node* Runtime::Find(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    for (auto& root : _roots) {
        if (root->Name() != rootName) continue;
        if (slash == std::string_view::npos) return root.get();
        // Root names may repeat, so a root without the rest of the path does not end the search:
        // "Menu/Play" goes on to a second "Menu".
        if (Node* found = root->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

void Runtime::OnBehaviourAttached(Behaviour& behaviour) {
    if (_instantiateDepth > 0) {
        _pendingAwake.emplace_back(&behaviour);
        return;
    }
    if (behaviour.GetNode().ActiveInHierarchy()) Activate(behaviour);
}

void Runtime::Activate(Behaviour& b) {
    if (b._destroyCalled) return;
    if (!b._awoken) {
        // Set before the call, so that an Awake which switches its node off and on again does not
        // run a second time.
        b._awoken = true;
        GuardNamed([&] { return StepName("Awake", b); }, [&] { b.Awake(); });
    }
    // Read again after Awake, which may have disabled the behaviour or its node. A disabled
    // behaviour still wakes, but gets no OnEnable yet.
    if (b._enabled && !b._enableCalled && b.GetNode().ActiveInHierarchy()) {
        b._enableCalled = true;
        GuardNamed([&] { return StepName("OnEnable", b); }, [&] { b.OnEnable(); });
    }
}

void Runtime::Deactivate(Behaviour& b) {
    if (!b._enableCalled) return;
    // Cleared first, so a nested call from OnDisable returns at once.
    b._enableCalled = false;
    StopRoutines(b);
    CancelTimers(b);
    GuardNamed([&] { return StepName("OnDisable", b); }, [&] { b.OnDisable(); });
}

void Runtime::QueueDestroy(Node& node) {
    // A node below one already queued is marked too, so destroying it again adds no entry.
    if (node.IsDestroyPending()) return;
    // The whole subtree reads as on its way out from now on.
    std::function<void(Node&)> mark = [&](Node& n) {
        n._destroyPending = true;
        for (auto& b : n._behaviours) b->_destroyPending = true;
        for (auto& c : n._children) mark(*c);
    };
    mark(node);
    // The queue holds weak handles: if a child was queued first and its parent later, whichever
    // goes first cannot leave a dangling entry.
    _destroyQueue.emplace_back(&node);
}

void Runtime::RunDestroySteps(Node& node) {
    for (size_t i = 0; i < node._behaviours.size(); ++i) {
        Behaviour& b = *node._behaviours[i];
        if (b._destroyCalled) continue;
        if (b._enableCalled) Deactivate(b);
        b._destroyCalled = true;
        // Deactivate has done this for enabled behaviours, but their OnDisable may have started
        // new routines or timers since.
        StopRoutines(b);
        CancelTimers(b);
        // Objects that never woke (always inactive) never get a destroy step.
        if (b._awoken) GuardNamed([&] { return StepName("OnDestroy", b); }, [&] { b.OnDestroy(); });
    }
    // Children follow their parent, so a node's OnDestroy runs while its children still exist.
    for (size_t i = 0; i < node._children.size(); ++i) RunDestroySteps(*node._children[i]);
}

// Returns the owning list itself, not a copy, so callers can reorder or erase in place.
std::vector<std::unique_ptr<Node>>& Runtime::Siblings(Node& node) {
    return node._parent ? node._parent->_children : _roots;
}

void Runtime::DestroyNow(Node& node) {
    node._destroyPending = true;
    RunDestroySteps(node);
    // Looked up after the destroy steps, as one of them may have moved the node to another parent.
    auto& siblings = Siblings(node);
    auto it = std::find_if(siblings.begin(), siblings.end(), [&](auto& n) { return n.get() == &node; });
    if (it == siblings.end()) return;
    // Taken out of the list before erasing, which keeps the node alive until the sweep below is
    // done.
    std::unique_ptr<Node> owned = std::move(*it);
    siblings.erase(it);
    // Routine frames may refer to the behaviours: remove them before the objects go.
    SweepRoutines();
    owned.reset();
}

// --- routines and timers -------------------------------------------------------------------------------

RoutineId Runtime::AddRoutine(Behaviour& owner, Routine::Handle handle) {
    RoutineId id = _nextRoutineId++;
    // Listed before its first run, so that code in that run can already stop it through its owner.
    _routines.push_back({id, &owner, handle});
    bool finished = false;
    // Above 0, SweepRoutines frees nothing, which protects the frame now executing if its code
    // destroys nodes or starts routines.
    ++_routineDepth;
    bool ok = GuardNamed([&] { return StepName("Routine", owner); }, [&] { finished = Routine::Begin(handle); });
    --_routineDepth;
    // The vector may have grown while the routine ran.
    auto it = std::find_if(_routines.begin(), _routines.end(), [id](auto& r) { return r.Id == id; });
    // A routine that ended at once is swept right away; the returned id then matches nothing, and
    // stopping it has no effect.
    if ((finished || !ok) && it != _routines.end()) it->Stopped = true;
    SweepRoutines();
    return id;
}

// Only marks the entry. A routine that is stopped from its own code runs on to its next wait and
// is not stepped again.
void Runtime::StopRoutine(Behaviour& owner, RoutineId id) {
    for (auto& r : _routines)
        if (r.Id == id && r.Owner == &owner) r.Stopped = true;
}

void Runtime::StopRoutines(Behaviour& owner) {
    for (auto& r : _routines)
        if (r.Owner == &owner) r.Stopped = true;
}

size_t Runtime::LiveRoutineCount() const {
    return static_cast<size_t>(std::count_if(_routines.begin(), _routines.end(), [](auto& r) { return !r.Stopped; }));
}

// Frees the frames of stopped routines, unless some routine is running: its own frame may be among them.
void Runtime::SweepRoutines() {
    if (_routineDepth > 0) return;
    // Partitioning keeps the stopped entries intact at the end, where their handles can still be
    // destroyed, and leaves the live ones in starting order.
    auto keep = std::stable_partition(_routines.begin(), _routines.end(), [](auto& r) { return !r.Stopped; });
    for (auto it = keep; it != _routines.end(); ++it)
        if (it->Handle) it->Handle.destroy();
    _routines.erase(keep, _routines.end());
}

void Runtime::AddTimer(Behaviour& owner, std::function<void()> action, float delay, float rate, bool repeating) {
    // A rate of 0 would never move the due time on, making the timer fire every frame.
    if (repeating && rate <= 0) {
        Log::Error("InvokeRepeating on {}: the repeat rate must be above 0", owner.TypeName());
        return;
    }
    // A negative delay counts as 0. The frame number stored here keeps even such a timer from
    // firing in the frame it was made.
    _timers.push_back({&owner, std::move(action), Time::TotalTime() + std::max(0.0f, delay), rate, repeating,
                       Time::FrameCount()});
}

void Runtime::CancelTimers(Behaviour& owner) {
    for (auto& t : _timers)
        if (t.Owner == &owner) t.Cancelled = true;
}

void Runtime::RunRoutinesAndTimers() {
    ++_routineDepth;
    // Routines started during this loop are appended and wait for the next frame.
    for (size_t i = 0, n = _routines.size(); i < n; ++i) {
        if (_routines[i].Stopped) continue;
        Behaviour* owner = _routines[i].Owner;
        // Copied out, as the step may add routines and so move the vector's entries.
        Routine::Handle handle = _routines[i].Handle;
        bool finished = false;
        bool ok = GuardNamed([&] { return StepName("Routine", *owner); }, [&] { finished = Routine::Step(handle); });
        if (finished || !ok) _routines[i].Stopped = true;
    }
    --_routineDepth;
    SweepRoutines();

    const double now = Time::TotalTime();
    for (size_t i = 0, n = _timers.size(); i < n; ++i) {
        if (_timers[i].Cancelled || _timers[i].CreatedFrame >= Time::FrameCount() || now + 1e-6 < _timers[i].Next)
            continue;
        TimerEntry& timer = _timers[i];  // stays in place if the action adds timers (a deque)
        // Advances from the due time, not from now, so lateness does not add up: due at 1.0 with
        // rate 0.5 and run at 1.02, it is next due at 1.5. It fires at most once per frame and
        // catches up over the following ones.
        if (timer.Repeating) timer.Next += timer.Rate;
        else timer.Cancelled = true;
        GuardNamed([&] { return StepName("Invoke", *timer.Owner); }, timer.Action);
    }
    // Erased only after the loop, so indices and the reference to the running timer hold while
    // actions cancel others.
    std::erase_if(_timers, [](auto& t) { return t.Cancelled; });
}

// --- the frame -----------------------------------------------------------------------------------------

void Runtime::CollectActive(Node& node) {
    if (!node.ActiveSelf() || node.IsDestroyPending()) return;
    for (auto& b : node._behaviours)
        if (b->Enabled() && b->_awoken) _frameList.push_back(b.get());
    for (auto& c : node._children) CollectActive(*c);
}

// Built anew for each phase, so LateUpdate also lists behaviours added during Update; they are
// skipped there until the next RunStart has started them.
void Runtime::CollectBehaviours() {
    _frameList.clear();
    for (auto& root : _roots) CollectActive(*root);
}

void Runtime::BeginFrame(float unscaledDelta) {
    // The clock moves first, so posted actions already see the new frame's time.
    Time::BeginFrame(unscaledDelta);
    MainThreadQueue::RunPending();
}

void Runtime::RunStart() {
    CollectBehaviours();
    for (Behaviour* b : _frameList) {
        if (b->_started || !Runnable(*b)) continue;
        b->_started = true;
        GuardNamed([&] { return StepName("Start", *b); }, [&] { b->Start(); });
    }
}

void Runtime::RunUpdate() {
    CollectBehaviours();
    for (Behaviour* b : _frameList)
        if (b->_started && Runnable(*b)) GuardNamed([&] { return StepName("Update", *b); }, [&] { b->Update(); });
}

void Runtime::RunLateUpdate() {
    CollectBehaviours();
    for (Behaviour* b : _frameList)
        if (b->_started && Runnable(*b)) GuardNamed([&] { return StepName("LateUpdate", *b); }, [&] { b->LateUpdate(); });
}

void Runtime::EndFrame() {
    // Destroys queued by destroy steps are done in the same pass.
    while (!_destroyQueue.empty()) {
        // Moved out because DestroyNow runs destroy steps that may queue further nodes; the outer
        // loop picks those up.
        auto queue = std::move(_destroyQueue);
        _destroyQueue.clear();
        for (auto& ref : queue) {
            Node* node = ref.Get();
            if (!node) continue;  // went with an ancestor already
            DestroyNow(*node);
        }
    }
    // Its raw pointers may now lead to freed behaviours.
    _frameList.clear();

    if (!_pendingLoads.empty()) {
        std::vector<PendingLoad> due;
        std::erase_if(_pendingLoads, [&](const PendingLoad& load) {
            // A load asked for in frame 10 is carried out at the end of frame 11, not in the frame
            // of the request.
            if (load.RequestFrame >= Time::FrameCount()) return false;
            due.push_back(load);
            return true;
        });
        // Run from a separate list, since building a scene may request another load and change
        // _pendingLoads.
        for (auto& load : due) PerformLoad(load);
    }
}

void Runtime::Step(float unscaledDelta) {
    BeginFrame(unscaledDelta);
    RunStart();
    RunUpdate();
    RunRoutinesAndTimers();
    RunLateUpdate();
    EndFrame();
}

// --- scenes --------------------------------------------------------------------------------------------

void Runtime::RegisterScene(SceneDefinition scene) {
    // Registering a name again overwrites the definition in place. Its address stays the same, so
    // _activeScene and waiting loads keep pointing at a valid scene, now with the new content.
    for (auto& s : _scenes)
        if (s->Name == scene.Name) {
            *s = std::move(scene);
            return;
        }
    // Held by pointer so that definitions do not move when the vector grows.
    _scenes.push_back(std::make_unique<SceneDefinition>(std::move(scene)));
}

const SceneDefinition* Runtime::FindScene(std::string_view nameOrPath) const {
    for (auto& s : _scenes)
        if (s->Name == nameOrPath || s->Path == nameOrPath) return s.get();
    return nullptr;
}

bool Runtime::IsSceneRegistered(std::string_view nameOrPath) const { return FindScene(nameOrPath) != nullptr; }

// Callers get an operation in either case; for an unknown scene it has already been failed and
// nothing is queued.
std::shared_ptr<SceneLoadOperation> Runtime::LoadSceneAsync(std::string_view nameOrPath) {
    auto operation = std::make_shared<SceneLoadOperation>(std::string(nameOrPath));
    const SceneDefinition* scene = FindScene(nameOrPath);
    if (!scene) {
        Log::Error("Scene '{}' couldn't be loaded because it has not been registered", nameOrPath);
        operation->Fail("scene not registered");
        return operation;
    }
    _pendingLoads.push_back({operation, scene, Time::FrameCount()});
    return operation;
}

void Runtime::PerformLoad(const PendingLoad& load) {
    // Replace: every root that does not survive goes, with its destroy steps, before the new scene is built.
    for (size_t i = _roots.size(); i-- > 0;) {
        // Counting down keeps the remaining indices right after an erase, and the size is checked
        // again because destroy steps may take other roots away.
        if (i < _roots.size() && !_roots[i]->SurvivesLoads()) DestroyNow(*_roots[i]);
    }
    // Set before Build, so code run while the scene is built already finds it as the active one.
    _activeScene = load.Scene;
    Guard(fmt::format("Building scene '{}'", load.Scene->Name), [&] { load.Scene->Build(*this); });
    load.Operation->Complete();
    // Loops over a copy, so listeners may add or remove entries meanwhile; such changes count from
    // the next load on.
    auto listeners = _sceneLoadedListeners;
    for (auto& entry : listeners) Guard("Scene loaded listener", [&] { entry.second(*load.Scene); });
}

const SceneDefinition* Runtime::ActiveScene() const { return _activeScene; }

bool Runtime::IsActiveScene(std::string_view nameOrPath) const {
    return _activeScene && (_activeScene->Name == nameOrPath || _activeScene->Path == nameOrPath);
}

int Runtime::AddSceneLoadedListener(std::function<void(const SceneDefinition&)> listener) {
    int id = _nextListenerId++;
    _sceneLoadedListeners.emplace_back(id, std::move(listener));
    return id;
}

void Runtime::RemoveSceneLoadedListener(int id) {
    std::erase_if(_sceneLoadedListeners, [id](auto& l) { return l.first == id; });
}

}  // namespace Engine
