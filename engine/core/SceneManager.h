#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/AsyncOperation.h"

namespace engine {

class Engine;
class GameObject;
class Transform;

struct Scene {
    int id = 0;
    int buildIndex = -1;
    std::string name;
    std::string path;
    bool isLoaded = false;
    std::vector<Transform*> roots;  // in order; the last is drawn on top
};

// Scenes by build index, loaded from assets/scenes/ as listed in assets/scenes/build.json.
// Loads are single-mode: every object not marked persistent goes when the new scene activates.
class SceneManager {
public:
    static constexpr int kPersistentSceneId = -1;
    static constexpr int kTemplateSceneId = -2;

    explicit SceneManager(Engine& engine);

    // Loads over the next frames; activation happens at a frame start once allowed.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    // Loads at the next frame start.
    void LoadScene(int buildIndex) { LoadSceneAsync(buildIndex); }

    const Scene& activeScene() const { return *_active; }
    int sceneCountInBuildSettings() const { return static_cast<int>(_buildScenes.size()); }
    const std::string& ScenePathOf(int buildIndex) const;

    // Called with each scene that finished loading.
    void AddSceneLoadedListener(std::function<void(const Scene&)> listener);

    std::vector<Transform*>& RootsOf(GameObject* object);
    std::vector<Transform*>& RootsOfScene(int sceneId);
    void MarkPersistent(GameObject* object);
    std::vector<Transform*>& persistentRoots() { return _persistent.roots; }

    // Frame start: advances the pending load and activates it when due.
    void Tick();

private:
    struct PendingLoad {
        int buildIndex;
        std::shared_ptr<AsyncOperation> operation;
        int framesWaited = 0;
    };
    void ReadBuildSettings();
    void Activate(const PendingLoad& load);

    Engine& _engine;
    std::vector<std::string> _buildScenes;
    std::unique_ptr<Scene> _active;
    Scene _persistent;
    Scene _templates;
    std::vector<PendingLoad> _pending;
    std::vector<std::function<void(const Scene&)>> _loadedListeners;
    int _nextSceneId = 1;
};

}  // namespace engine
