#pragma once

#include <mutex>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/ObjectLookup.h"
#include "framework/core/QzMonoBehaviour.h"
#include "framework/core/TypeName.h"

// An application-wide manager: found in the loaded scenes or made on first use, kept across scene
// loads, and none once the application quits. Every static exists once per concrete T.
template <class T, class Base>
class PersistentSingleton : public Base {
public:
    static T* Instance() {
        if (applicationIsQuitting()) return nullptr;
        std::lock_guard<std::recursive_mutex> guard(_lock);
        if (T* alive = _instance.get()) return alive;
        if (T* found = engine::FindObjectOfType<T>()) {
            _instance = found;
            engine::Object::DontDestroyOnLoad(found->gameObject());
        }
        // Nothing is made once the application has begun to quit, even before this type heard of it.
        if (!_instance && !applicationIsQuitting() && !EngineQuitting()) {
            engine::GameObject* holder =
                engine::GameObject::Create("(singleton) " + ReadableTypeName(typeid(T)));
            T* made = holder->AddComponent<T>();
            _instance = made;
            engine::Object::DontDestroyOnLoad(holder);
        }
        return _instance.get();
    }

    // Never searches or creates, so tear-down code can ask without bringing a manager back.
    static bool HasInstance() { return !applicationIsQuitting() && _instance; }

    // The creation hook: the newest copy takes over the registration (duplicates are not destroyed).
    void Awake() override {
        if (T* own = this->template GetComponent<T>()) {
            _instance = own;
            engine::Object::DontDestroyOnLoad(this->gameObject());
        }
    }

    void OnApplicationQuit() override { _quittingEngine = CurrentSerial(); }

protected:
    static bool applicationIsQuitting() {
        const uint64_t current = CurrentSerial();
        return current != 0 && current == _quittingEngine;
    }

private:
    static bool EngineQuitting() {
        engine::Engine* engine = engine::Engine::TryCurrent();
        return engine && engine->isQuitting();
    }
    static uint64_t CurrentSerial() {
        engine::Engine* engine = engine::Engine::TryCurrent();
        return engine ? engine->serial() : 0;
    }

    inline static engine::Handle<T> _instance;
    // Re-entrant, like the lock it stands for: a manager made on first use may ask for itself while it wakes.
    inline static std::recursive_mutex _lock;
    // The quit notice belongs to the run that gave it.
    inline static uint64_t _quittingEngine = 0;
};

template <class T>
using Singleton = PersistentSingleton<T, engine::MonoBehaviour>;
template <class T>
using QzSingleton = PersistentSingleton<T, QzMonoBehaviour>;

// A manager that belongs to one scene: found or made on lookup, gone with its scene.
template <class T, class Base>
class SceneSingleton : public Base {
public:
    static T* Instance() {
        if (T* alive = _instance.get()) return alive;
        if (T* found = engine::FindObjectOfType<T>()) {
            _instance = found;
        } else {
            _instance = engine::GameObject::Create()->AddComponent<T>();
        }
        return _instance.get();
    }
    static void SetInstance(T* instance) { _instance = instance; }
    static bool HasInstance() { return static_cast<bool>(_instance); }

    void Awake() override {
        if (T* own = this->template GetComponent<T>()) _instance = own;
    }

private:
    inline static engine::Handle<T> _instance;
};

template <class T>
using SingletonDestroy = SceneSingleton<T, engine::MonoBehaviour>;
template <class T>
using QzSingletonDestroy = SceneSingleton<T, QzMonoBehaviour>;

// Kept across loads only when it made the instance itself.
template <class T>
class SingletonDontDestroy : public engine::MonoBehaviour {
public:
    static T* Instance() {
        if (T* alive = _instance.get()) return alive;
        if (T* found = engine::FindObjectOfType<T>()) {
            _instance = found;
        } else {
            engine::GameObject* holder = engine::GameObject::Create();
            _instance = holder->AddComponent<T>();
            engine::Object::DontDestroyOnLoad(holder);
        }
        return _instance.get();
    }
    static void SetInstance(T* instance) { _instance = instance; }

private:
    inline static engine::Handle<T> _instance;
};
