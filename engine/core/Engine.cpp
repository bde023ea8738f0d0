/*
 * Owns the scenes, assets, services and game objects of one running engine and drives them frame
 * by frame. Adopt takes an object and registers its components; SyncLifecycle matches their Awake,
 * OnEnable and OnDisable calls to the object's active state, and Step runs Start and the update
 * methods. Destroy only queues, and the queue is emptied near the end of the frame, while
 * DestroyImmediate removes at once. Removal leaves null slots in the component and object lists so
 * that loops by index keep their place, and Compact closes the gaps later.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/Assets.h"
#include "engine/core/Component.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/StructureChanges.h"
#include "engine/core/Transform.h"

#ifndef PARK_DEFAULT_ASSETS
#define PARK_DEFAULT_ASSETS "assets"
#endif

namespace engine {

namespace {
Engine* g_current = nullptr;

std::string ResolveAssetsRoot(const std::string& given) {
    if (!given.empty()) return given;
    // The second test treats a variable that is set but empty like one that is not set, so the
    // built-in default still applies.
    if (const char* env = std::getenv("PARK_ASSETS"); env && *env) return env;
    return PARK_DEFAULT_ASSETS;
}

// PARK_DATA_DIR is taken as it stands, while the two fallbacks get a subdirectory:
// XDG_DATA_HOME=/d gives "/d/park", and HOME=/h alone gives "/h/.local/share/park". With none of
// them set, the result is relative to the working directory.
std::string ResolveDataDir(const std::string& given) {
    if (!given.empty()) return given;
    if (const char* env = std::getenv("PARK_DATA_DIR"); env && *env) return env;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/park";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/park";
    return "park-data";
}
}  // namespace

Engine::Engine(EngineOptions options)
    : _assetsRoot(ResolveAssetsRoot(options.assetsRoot)), _dataDir(ResolveDataDir(options.dataDir)) {
    static uint64_t nextSerial = 1;
    _serial = nextSerial++;
    // Engines can nest: the one that was current is remembered here and made current again by the
    // destructor. The switch comes before the managers are built, so code reached from their
    // constructors already finds this engine through Current().
    _previous = g_current;
    g_current = this;
    _scenes = std::make_unique<SceneManager>(*this);
    _assets = std::make_unique<AssetStore>(*this, _assetsRoot);
    ReadProjectLayers();
}

// The project's layer names: assets/project/layers.json, {"layers": [32 names, "" for unused]}.
void Engine::ReadProjectLayers() {
    // Resetting before the early returns means a missing or malformed file leaves the reset names,
    // not those read for an earlier engine.
    LayerMask::ResetLayerNames();
    const std::string path = _assetsRoot + "/project/layers.json";
    if (!std::filesystem::exists(path)) return;
    std::optional<nlohmann::json> data = AssetStore::ReadJsonFile(path);
    if (!data) return;
    const auto layers = data->find("layers");
    // A list of 33 entries is refused whole, whereas a single entry that is not a string costs
    // only its own layer, as the loop below goes on with the next index.
    if (layers == data->end() || !layers->is_array() || layers->size() > 32) {
        Debug::LogError(path + ": \"layers\" must be a list of at most 32 names");
        return;
    }
    for (size_t i = 0; i < layers->size(); ++i) {
        if (!(*layers)[i].is_string()) {
            Debug::LogError(path + ": layer " + std::to_string(i) + " must be a name");
            continue;
        }
        LayerMask::SetLayerName(static_cast<int>(i), (*layers)[i].get<std::string>());
    }
}

Engine::~Engine() {
    _quitting = true;
    // Objects go first, while services, assets and scenes still exist for their OnDisable and
    // OnDestroy hooks to use.
    DestroyEverything();
    // Services go in reverse order of creation; later ones may use earlier ones.
    while (!_services.empty()) {
        // Forget the service before it goes, so its destructor cannot reach itself through Service<S>().
        std::unique_ptr<EngineService> last = std::move(_services.back());
        _services.pop_back();
        // After pop_back the list size equals the index the removed service had: with three
        // services, the last has index 2 and the size is now 2, so the entry holding 2 is the one
        // to drop.
        for (auto it = _serviceIndex.begin(); it != _serviceIndex.end(); ++it)
            if (it->second == _services.size()) {
                _serviceIndex.erase(it);
                break;
            }
        last.reset();
    }
    _assets.reset();
    _scenes.reset();
    if (g_current == this) g_current = _previous;
}

Engine& Engine::Current() {
    if (!g_current) {
        Debug::LogError("no engine is running");
        std::abort();
    }
    return *g_current;
}

Engine* Engine::TryCurrent() {
    return g_current;
}

// --- the frame ---

void Engine::Step(double unscaledDelta) {
    _clock.BeginFrame(unscaledDelta);
    _mainThread.Drain();
    RunPhase(FramePhase::MainThreadQueue);
    _scenes->Tick();
    RunFixedSteps();
    RunPhase(FramePhase::Input);
    // Starts run here as well as in the fixed steps, because a frame may have no fixed step due
    // and the input hooks may have enabled more components. The loop below skips whatever has not
    // started.
    RunStarts();
    // The size is read again on each pass, and removed components show up as null. A component
    // enabled during this loop has its Start queued, so its first Update comes in a later frame.
    for (size_t i = 0; i < _components.size(); ++i) {
        Component* c = _components[i];
        if (c && c->_started && c->_enableCalled) c->Update();
    }
    RunPhase(FramePhase::DelayedCalls);
    RunPhase(FramePhase::Routines);
    RunPhase(FramePhase::FrameRoutines);
    RunPhase(FramePhase::AsyncContinuations);
    RunPhase(FramePhase::Tweens);
    RunPhase(FramePhase::Navigation);
    RunPhase(FramePhase::Animation);
    for (size_t i = 0; i < _components.size(); ++i) {
        Component* c = _components[i];
        if (c && c->_started && c->_enableCalled) c->LateUpdate();
    }
    RunPhase(FramePhase::LateRoutines);
    RunPhase(FramePhase::CameraBrain);
    RunPhase(FramePhase::EndOfFrame);
    // Expired timers only append to the destroy queue, so this must come before the queue is
    // emptied for a timed object to go in the frame in which it falls due.
    ProcessTimedDestroys();
    ProcessDestroyQueue();
    RunPhase(FramePhase::Audio);
    // Compacting moves components to lower indexes, which would make a running loop skip some of
    // them, so it waits until this frame's loops are over.
    if (_needsCompaction) Compact();
}

void Engine::Run(double seconds, double frameDelta) {
    const double end = _clock.unscaledTime() + seconds;
    // The small margin absorbs rounding: if ten steps of 0.1 bring the clock to 0.9999999999999999
    // of a one-second run, no eleventh step follows. A finished Quit also ends the loop.
    while (_clock.unscaledTime() + 1e-9 < end && !_quitDone)
        Step(frameDelta);
}

void Engine::RunFixedSteps() {
    // A frame may hold no fixed step, one or several, depending on the clock. In each, the physics
    // phases follow FixedUpdate and so work with what it has just changed.
    while (_clock.FixedStepDue()) {
        _clock.BeginFixedStep();
        RunStarts();
        for (size_t i = 0; i < _components.size(); ++i) {
            Component* c = _components[i];
            if (c && c->_started && c->_enableCalled) c->FixedUpdate();
        }
        RunPhase(FramePhase::PhysicsSegment);
        RunPhase(FramePhase::PhysicsStep);
        RunPhase(FramePhase::PhysicsCallbacks);
        RunPhase(FramePhase::AfterPhysicsStep);
        _clock.EndFixedStep();
    }
}

void Engine::RunStarts() {
    // Starts queued by other starts run at this same point.
    while (!_pendingStarts.empty()) {
        std::vector<Handle<Component>> batch;
        batch.swap(_pendingStarts);
        for (const Handle<Component>& handle : batch) {
            Component* c = handle.get();
            if (!c) continue;
            // Cleared before the checks: a component disabled while waiting is passed over here,
            // and its next EnableComponent can queue it again only if this flag is off.
            c->_startQueued = false;
            if (c->_started || !c->_enableCalled) continue;
            // Set before the call, so a Start that switches its own component off and on does not
            // queue a second Start.
            c->_started = true;
            c->Start();
        }
    }
}

void Engine::RunPhase(FramePhase phase) {
    auto& hooks = _hooks[static_cast<size_t>(phase)];
    // Hooks added during the phase wait for its next run.
    const size_t count = hooks.size();
    for (size_t i = 0; i < count && i < hooks.size(); ++i) {
        if (hooks[i].fn) hooks[i].fn();
    }
    hooks.erase(std::remove_if(hooks.begin(), hooks.end(), [](const Hook& h) { return !h.fn; }), hooks.end());
}

Engine::HookId Engine::AddPhaseHook(FramePhase phase, std::function<void()> hook) {
    const HookId id = _nextHookId++;
    _hooks[static_cast<size_t>(phase)].push_back({id, std::move(hook)});
    return id;
}

// The slot stays and only its function is emptied, so indexes in a running RunPhase do not shift;
// that phase skips the slot and erases it after its loop. The caller gives no phase, hence the
// search through all the lists.
void Engine::RemovePhaseHook(HookId id) {
    for (auto& hooks : _hooks)
        for (Hook& h : hooks)
            if (h.id == id) h.fn = nullptr;
}

Engine::HookId Engine::AddDeactivationListener(std::function<void(GameObject&)> listener) {
    const HookId id = _nextHookId++;
    _deactivationListeners.emplace_back(id, std::move(listener));
    return id;
}

Engine::HookId Engine::AddComponentRemovalListener(std::function<void(Component&)> listener) {
    const HookId id = _nextHookId++;
    _removalListeners.emplace_back(id, std::move(listener));
    return id;
}

void Engine::AddQuitListener(std::function<void()> listener) {
    _quitListeners.push_back(std::move(listener));
}

// --- application events ---

void Engine::SendToAll(const std::function<void(Component&)>& call) {
    for (size_t i = 0; i < _components.size(); ++i) {
        Component* c = _components[i];
        // Being enabled is enough here; unlike Update, these events also reach components whose
        // Start has not run yet.
        if (c && c->_enableCalled) call(*c);
    }
}

// Pausing sends the loss of focus before the pause, and resuming sends the end of the pause before
// the focus. If focus was already lost, the nested call returns early and only the pause event
// goes out.
void Engine::SetApplicationPaused(bool paused) {
    if (paused == _paused) return;
    if (paused) {
        SetApplicationFocused(false);
        _paused = true;
        SendToAll([](Component& c) { c.OnApplicationPause(true); });
    } else {
        _paused = false;
        SendToAll([](Component& c) { c.OnApplicationPause(false); });
        SetApplicationFocused(true);
    }
}

void Engine::SetApplicationFocused(bool focused) {
    if (focused == _focused) return;
    _focused = focused;
    SendToAll([focused](Component& c) { c.OnApplicationFocus(focused); });
}

void Engine::Quit() {
    if (_quitDone) return;
    _quitting = true;
    SendToAll([](Component& c) { c.OnApplicationQuit(); });
    DestroyEverything();
    // Listeners run after the objects are gone. Looping over a copy means a listener that adds
    // another does not disturb the iteration, and the added one is not called.
    const auto listeners = _quitListeners;
    for (const auto& listener : listeners)
        listener();
    _quitDone = true;
}

// --- objects ---

GameObject* Engine::Adopt(std::unique_ptr<GameObject> object, int sceneId) {
    GameObject* raw = object.get();
    raw->_registered = true;
    raw->_sceneId = sceneId;
    raw->_ownerIndex = _objects.size();
    // The template flag must be set before the components register below, since registering leads
    // to SyncLifecycle, which does nothing for templates.
    if (sceneId == SceneManager::kTemplateSceneId) raw->_isTemplate = true;
    _objects.push_back(std::move(object));
    _scenes->RootsOfScene(sceneId).push_back(raw->transform());
    // The active state has to be settled before registration, because SyncLifecycle reads it to
    // choose between waking and disabling.
    raw->RefreshActiveInHierarchy();
    for (const auto& component : raw->components())
        RegisterComponent(component.get());
    return raw;
}

std::vector<GameObject*> Engine::allObjects() const {
    std::vector<GameObject*> out;
    out.reserve(_objects.size());
    for (const auto& o : _objects)
        if (o && !o->_isTemplate) out.push_back(o.get());
    return out;
}

// The stored index lets removal clear the slot without a search. SyncLifecycle passes over
// unregistered components on an active object, so when Adopt registers three in turn, the first
// can wake while the other two still wait.
void Engine::RegisterComponent(Component* component) {
    if (component->_registered) return;
    component->_registered = true;
    component->_registryIndex = _components.size();
    _components.push_back(component);
    if (!_lifecycleSuspended) SyncLifecycle(component->gameObject());
}

void Engine::EnableComponent(Component* c) {
    // The flag is set before the hook so that a nested sync does not call OnEnable again. It is
    // tested once more afterwards because OnEnable may have disabled the component, which then
    // must not be queued for Start.
    c->_enableCalled = true;
    c->OnEnable();
    if (!c->_started && !c->_startQueued && c->_enableCalled) {
        c->_startQueued = true;
        _pendingStarts.emplace_back(c);
    }
}

void Engine::DisableComponent(Component* c) {
    c->_enableCalled = false;
    c->OnDisable();
}

// Brings one object's components in line with its state: awake and enabled while active in the
// hierarchy, disabled otherwise. Safe to call again; hooks that change state re-enter it.
void Engine::SyncLifecycle(GameObject* object) {
    if (!object || object->_isTemplate) return;
    auto& components = object->_components;
    if (object->_activeInHierarchy) {
        for (size_t i = 0; i < components.size(); ++i) {
            Component* c = components[i].get();
            if (!c->isBehaviour() || !c->_registered) continue;
            if (!c->_awoken) {
                // Marked before the call so that re-entry cannot wake it twice. Awake does not
                // depend on _enabled: a disabled component on an active object is woken but gets
                // no OnEnable.
                c->_awoken = true;
                c->Awake();
                if (!object->_activeInHierarchy) return;  // Awake switched the object off
            }
            if (c->_enabled && !c->_enableCalled) EnableComponent(c);
            // If OnEnable switched the object off, the nested sync has already disabled its
            // components, and going on would enable the remaining ones on an inactive object.
            if (!object->_activeInHierarchy) return;
        }
    } else {
        for (size_t i = 0; i < components.size(); ++i) {
            Component* c = components[i].get();
            if (c->_enableCalled) DisableComponent(c);
        }
    }
}

// Parents are synced before their children. The child count is read on each pass because the hooks
// may change the hierarchy.
void Engine::SyncTree(GameObject* object) {
    SyncLifecycle(object);
    Transform* t = object->transform();
    for (size_t i = 0; i < t->_children.size(); ++i)
        SyncTree(t->_children[i]->gameObject());
}

void Engine::OnActiveChanged(GameObject* object, bool wasActive) {
    if (_lifecycleSuspended) return;
    SyncTree(object);
    // The state is read again after the sync, since a hook may have switched the object back on;
    // then no listener is told. Listeners hear only of the object passed in, not of the
    // descendants that went inactive with it.
    if (wasActive && !object->activeInHierarchy()) {
        for (size_t i = 0; i < _deactivationListeners.size(); ++i)
            _deactivationListeners[i].second(*object);
    }
}

void Engine::OnHierarchyChanged(GameObject* object) {
    const bool was = object->_activeInHierarchy;
    object->RefreshActiveInHierarchy();
    if (was != object->_activeInHierarchy) OnActiveChanged(object, was);
}

void Engine::OnComponentEnabledChanged(Component* component) {
    if (_lifecycleSuspended || !component->isBehaviour()) return;
    GameObject* object = component->gameObject();
    // While the object is inactive or the component not yet woken, the change stays in _enabled
    // alone, and SyncLifecycle acts on it once the object becomes active.
    if (!object->_activeInHierarchy || !component->_awoken) return;
    if (component->_enabled && !component->_enableCalled)
        EnableComponent(component);
    else if (!component->_enabled && component->_enableCalled)
        DisableComponent(component);
}

void Engine::ResumeLifecycle(const std::vector<GameObject*>& awakenInOrder) {
    for (GameObject* object : awakenInOrder)
        _suspendedObjects.emplace_back(object);
    // Suspensions nest: with a count of 2, the first resume only collects its objects and the
    // second syncs both batches in the order given. Handles are kept because a hook on one object
    // may destroy a later one.
    if (--_lifecycleSuspended > 0) return;
    std::vector<Handle<GameObject>> batch;
    batch.swap(_suspendedObjects);
    for (const Handle<GameObject>& handle : batch)
        if (GameObject* object = handle.get()) SyncTree(object);
}

// RemoveObjectNow finds a root's sibling list through this id. Only the id changes here, so a
// caller moving a root must keep the scene root lists in step.
void Engine::SetSceneOf(GameObject* object, int sceneId) {
    object->_sceneId = sceneId;
}

void Engine::MarkTemplate(GameObject* object) {
    // The state is set directly, with no OnDisable calls. From here on SyncLifecycle ignores the
    // object and allObjects leaves it out.
    object->_isTemplate = true;
    object->_activeInHierarchy = false;
    StructureChanges::Note();
}

// --- destruction ---

void Engine::Destroy(Object* object, double delaySeconds) {
    if (delaySeconds > 0.0) {
        // A delay of 2.5 at time 10 falls due at 12.5. Holding a handle means an object destroyed
        // sooner is simply skipped when its time comes.
        _timedDestroys.push_back({_clock.time() + delaySeconds, Handle<Object>(object)});
        return;
    }
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        if (go->_pendingDestroy) return;
        // The flag keeps a second Destroy in the same frame from queuing the object twice.
        go->_pendingDestroy = true;
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        if (c->_pendingDestroy) return;
        if (c == c->gameObject()->transform()) {
            Debug::LogWarning("a Transform cannot be destroyed alone; destroy its object instead");
            return;
        }
        c->_pendingDestroy = true;
    }
    _destroyQueue.emplace_back(object);
}

void Engine::DestroyImmediate(Object* object) {
    if (auto* go = dynamic_cast<GameObject*>(object))
        RemoveObjectNow(go);
    else if (auto* c = dynamic_cast<Component*>(object))
        RemoveComponentNow(c);
}

void Engine::ProcessTimedDestroys() {
    if (_timedDestroys.empty()) return;
    const double now = _clock.time();
    std::vector<TimedDestroy> due;
    // Entries still waiting move to the front and due ones to the back, both in request order. At
    // time 5, due times 7, 5 and 3 leave 7 waiting and hand over 5, then 3, so ties and overdue
    // entries are not sorted by time.
    auto it = std::stable_partition(_timedDestroys.begin(), _timedDestroys.end(),
                                    [now](const TimedDestroy& d) { return d.dueTime > now; });
    due.assign(it, _timedDestroys.end());
    _timedDestroys.erase(it, _timedDestroys.end());
    for (const TimedDestroy& d : due)
        if (Object* o = d.target.get()) Destroy(o, 0.0);
}

void Engine::ProcessDestroyQueue() {
    // OnDestroy may destroy more; those go in this same pass.
    while (!_destroyQueue.empty()) {
        std::vector<Handle<Object>> batch;
        batch.swap(_destroyQueue);
        for (const Handle<Object>& handle : batch) {
            Object* object = handle.get();
            if (!object) continue;
            if (auto* go = dynamic_cast<GameObject*>(object))
                RemoveObjectNow(go);
            else if (auto* c = dynamic_cast<Component*>(object))
                RemoveComponentNow(c);
        }
    }
}

namespace {
void CollectTree(GameObject* object, std::vector<GameObject*>& out) {
    out.push_back(object);
    Transform* t = object->transform();
    for (int i = 0; i < t->childCount(); ++i)
        CollectTree(t->GetChild(i)->gameObject(), out);
}
}  // namespace

// Works in passes over the whole tree: disable everything, call OnDestroy, notify the removal
// listeners, then detach and free. The hooks of one object can thus still reach the others.
// Handles are looked up anew in each pass because a hook may itself destroy part of the tree.
void Engine::RemoveObjectNow(GameObject* object) {
    if (!object || !object->_registered) return;
    std::vector<GameObject*> tree;
    CollectTree(object, tree);
    std::vector<Handle<GameObject>> handles(tree.begin(), tree.end());
    object->_pendingDestroy = true;

    for (const Handle<GameObject>& h : handles) {
        GameObject* go = h.get();
        if (!go) continue;
        for (size_t i = 0; i < go->_components.size(); ++i) {
            Component* c = go->_components[i].get();
            if (c->_enableCalled) DisableComponent(c);
        }
    }
    for (const Handle<GameObject>& h : handles) {
        GameObject* go = h.get();
        if (!go) continue;
        for (size_t i = 0; i < go->_components.size(); ++i) {
            Component* c = go->_components[i].get();
            // Only components that were woken get OnDestroy, and clearing the flag first keeps a
            // nested removal from calling it again.
            if (c->_awoken) {
                c->_awoken = false;
                c->OnDestroy();
            }
        }
    }
    GameObject* root = object;
    if (!root->_registered) return;  // removed by its own OnDestroy
    for (const Handle<GameObject>& h : handles) {
        GameObject* go = h.get();
        if (!go) continue;
        for (const auto& c : go->_components) {
            for (size_t i = 0; i < _removalListeners.size(); ++i)
                _removalListeners[i].second(*c);
            if (c->_registered) _components[c->_registryIndex] = nullptr;
        }
    }
    // Detach the root, then free the tree; children are owned through the engine's list too.
    Transform* t = root->transform();
    // A child is listed by its parent and a root by its scene, so this picks the one list that
    // holds the link to be cut.
    std::vector<Transform*>& siblings =
        t->_parent ? t->_parent->_children : _scenes->RootsOfScene(root->_sceneId);
    siblings.erase(std::remove(siblings.begin(), siblings.end(), t), siblings.end());
    t->_parent = nullptr;
    StructureChanges::Note();
    for (const Handle<GameObject>& h : handles) {
        GameObject* go = h.get();
        if (!go) continue;
        go->_registered = false;
        // Child links are dropped before the object is freed. Each descendant has its own entry in
        // _objects and is freed on its own turn in this loop.
        go->transform()->_children.clear();
        _objects[go->_ownerIndex].reset();
    }
    _needsCompaction = true;
}

void Engine::RemoveComponentNow(Component* component) {
    if (!component) return;
    GameObject* object = component->gameObject();
    if (component == object->transform()) return;
    if (component->_enableCalled) DisableComponent(component);
    if (component->_awoken) {
        component->_awoken = false;
        component->OnDestroy();
    }
    for (size_t i = 0; i < _removalListeners.size(); ++i)
        _removalListeners[i].second(*component);
    if (component->_registered) _components[component->_registryIndex] = nullptr;
    object->RemoveComponent(component);
    _needsCompaction = true;
}

// Slides live entries down over the null slots and rewrites their stored indexes, which removal
// relies on: with slots A, null, C, C moves to index 1 and the size becomes 2. Order is kept, so
// components still update in the order they registered.
void Engine::Compact() {
    _needsCompaction = false;
    size_t write = 0;
    for (size_t read = 0; read < _components.size(); ++read) {
        Component* c = _components[read];
        if (!c) continue;
        c->_registryIndex = write;
        _components[write++] = c;
    }
    _components.resize(write);
    write = 0;
    for (size_t read = 0; read < _objects.size(); ++read) {
        if (!_objects[read]) continue;
        _objects[read]->_ownerIndex = write;
        if (write != read) _objects[write] = std::move(_objects[read]);
        ++write;
    }
    _objects.resize(write);
}

void Engine::DestroyScene(int sceneId) {
    // The list is copied because each removal erases its root from the scene's own list. Handles
    // cover a root destroyed by the hooks of an earlier one.
    std::vector<Transform*> roots = _scenes->RootsOfScene(sceneId);
    std::vector<Handle<GameObject>> handles;
    for (Transform* t : roots)
        handles.emplace_back(t->gameObject());
    for (const Handle<GameObject>& h : handles)
        if (GameObject* go = h.get()) RemoveObjectNow(go);
}

void Engine::DestroyEverything() {
    DestroyScene(_scenes->activeScene().id);
    DestroyScene(SceneManager::kPersistentSceneId);
    DestroyScene(SceneManager::kTemplateSceneId);
    // Anything made by OnDestroy hooks while tearing down.
    for (int guard = 0; guard < 8 && !_objects.empty(); ++guard) {
        std::vector<Handle<GameObject>> left;
        for (const auto& o : _objects)
            if (o && !o->transform()->parent()) left.emplace_back(o.get());
        if (left.empty()) break;
        for (const Handle<GameObject>& h : left)
            if (GameObject* go = h.get()) RemoveObjectNow(go);
    }
    Compact();
}

}  // namespace engine
