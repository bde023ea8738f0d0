#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/FramePhase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace engine {

class Object;
class GameObject;
class Component;
class AssetStore;

struct EngineOptions {
    std::string assetsRoot;  // empty: PARK_ASSETS, else the build's default assets
    std::string dataDir;     // empty: PARK_DATA_DIR, else $XDG_DATA_HOME/park
};

// An engine-wide service (physics world, routine scheduler, ...), made on first use and owned by
// the engine. Services hook into the frame through AddPhaseHook.
class EngineService {
public:
    virtual ~EngineService() = default;
};

// Owns every object of a run and steps the frame. One engine is current at a time; the static
// facades (Time, Object::Destroy, ...) act on it. Tests make their own and step it frame by frame.
class Engine {
public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static Engine* TryCurrent();
    // Distinct for every engine made in the process, so per-type statics can tell runs apart.
    uint64_t serial() const { return _serial; }

    // One frame of `unscaledDelta` seconds.
    void Step(double unscaledDelta);
    // Steps whole frames of `frameDelta` until `seconds` of unscaled time have passed.
    void Run(double seconds, double frameDelta = 1.0 / 60.0);

    // Application events; callbacks run only on transitions.
    void SetApplicationPaused(bool paused);
    void SetApplicationFocused(bool focused);
    void Quit();
    bool isQuitting() const { return _quitting; }
    bool isPaused() const { return _paused; }

    Clock& clock() { return _clock; }
    SceneManager& scenes() { return *_scenes; }
    AssetStore& assets() { return *_assets; }
    MainThreadQueue& mainThread() { return _mainThread; }
    const std::string& assetsRoot() const { return _assetsRoot; }
    const std::string& dataDir() const { return _dataDir; }

    using HookId = int;
    HookId AddPhaseHook(FramePhase phase, std::function<void()> hook);
    void RemovePhaseHook(HookId id);

    // Told when an object leaves the active hierarchy or a component is removed, so services
    // (routines, physics) can drop what belongs to it.
    HookId AddDeactivationListener(std::function<void(GameObject&)> listener);
    HookId AddComponentRemovalListener(std::function<void(Component&)> listener);
    // Runs after OnApplicationQuit and the tear-down of every object (the settings store commits here).
    void AddQuitListener(std::function<void()> listener);

    template <class S>
    S& Service() {
        const std::type_index key(typeid(S));
        auto it = _serviceIndex.find(key);
        if (it != _serviceIndex.end()) return static_cast<S&>(*_services[it->second]);
        auto service = std::make_unique<S>(*this);
        S& ref = *service;
        _serviceIndex.emplace(key, _services.size());
        _services.push_back(std::move(service));
        return ref;
    }
    template <class S>
    S* FindService() {
        auto it = _serviceIndex.find(std::type_index(typeid(S)));
        return it == _serviceIndex.end() ? nullptr : static_cast<S*>(_services[it->second].get());
    }

    // --- object model, used by GameObject, Component, Transform and the loaders ---
    void RegisterComponent(Component* component);
    void Destroy(Object* object, double delaySeconds);
    void DestroyImmediate(Object* object);
    // Takes ownership of a new object, as a root of the given scene.
    GameObject* Adopt(std::unique_ptr<GameObject> object, int sceneId);
    void OnHierarchyChanged(GameObject* object);
    // Applies lifecycle to an object tree that just became active in the hierarchy, or not.
    void OnActiveChanged(GameObject* object, bool wasActive);
    void OnComponentEnabledChanged(Component* component);
    // While suspended, building objects runs no lifecycle; Resume then awakens them in the given order.
    void SuspendLifecycle() { ++_lifecycleSuspended; }
    void ResumeLifecycle(const std::vector<GameObject*>& awakenInOrder);
    bool lifecycleSuspended() const { return _lifecycleSuspended > 0; }
    void DestroyScene(int sceneId);
    void MarkTemplate(GameObject* object);
    void SetSceneOf(GameObject* object, int sceneId);

    // All live components in registration order (nulls where removed this frame).
    const std::vector<Component*>& allComponents() const { return _components; }
    // Every live object in creation order, templates left out.
    std::vector<GameObject*> allObjects() const;

private:
    void ReadProjectLayers();
    void RunPhase(FramePhase phase);
    void RunStarts();
    void RunFixedSteps();
    void ProcessTimedDestroys();
    void ProcessDestroyQueue();
    void RemoveObjectNow(GameObject* object);
    void RemoveComponentNow(Component* component);
    void SyncLifecycle(GameObject* object);
    void SyncTree(GameObject* object);
    void SendToAll(const std::function<void(Component&)>& call);
    void EnableComponent(Component* c);
    void DisableComponent(Component* c);
    void Compact();
    void DestroyEverything();

    struct Hook {
        HookId id;
        std::function<void()> fn;
    };
    struct TimedDestroy {
        double dueTime;
        Handle<Object> target;
    };

    Clock _clock;
    std::string _assetsRoot;
    std::string _dataDir;
    std::unique_ptr<SceneManager> _scenes;
    std::unique_ptr<AssetStore> _assets;
    MainThreadQueue _mainThread;

    std::vector<std::unique_ptr<GameObject>> _objects;  // creation order; null where removed this frame
    std::vector<Component*> _components;                // registration order
    std::vector<Handle<Component>> _pendingStarts;
    std::vector<Handle<Object>> _destroyQueue;
    std::vector<TimedDestroy> _timedDestroys;
    bool _needsCompaction = false;

    std::array<std::vector<Hook>, static_cast<size_t>(FramePhase::Count)> _hooks;
    std::vector<std::pair<HookId, std::function<void(GameObject&)>>> _deactivationListeners;
    std::vector<std::pair<HookId, std::function<void(Component&)>>> _removalListeners;
    std::vector<std::function<void()>> _quitListeners;
    HookId _nextHookId = 1;

    std::vector<std::unique_ptr<EngineService>> _services;
    std::unordered_map<std::type_index, size_t> _serviceIndex;

    int _lifecycleSuspended = 0;
    std::vector<Handle<GameObject>> _suspendedObjects;
    bool _paused = false;
    bool _focused = true;
    bool _quitting = false;
    bool _quitDone = false;
    Engine* _previous = nullptr;
    uint64_t _serial = 0;
};

}  // namespace engine
