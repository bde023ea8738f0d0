/*
 * Keeps one active scene beside two permanent ones, for persistent objects and for templates, and
 * replaces the active one through a queue of loads. LoadSceneAsync adds a request at the back;
 * Tick works on the front one, first counting frames, then activating it once its operation
 * allows. Activate destroys the old scene, builds the new one from its JSON file, finishes the
 * operation and then tells the listeners. An object's scene id decides which root list it is
 * looked up in, so id and list must change together.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/core/Assets.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneSerializer.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
// Loading frames before the load reports 0.9 and is ready to activate.
constexpr int kLoadingFrames = 3;
}  // namespace

// The startup scene takes id 0, loaded scenes count up from 1 and the two permanent ones are
// negative, so the ids do not collide.
SceneManager::SceneManager(Engine& engine) : _engine(engine), _active(std::make_unique<Scene>()) {
    _active->id = 0;
    _active->name = "Untitled";
    _active->isLoaded = true;
    _persistent.id = kPersistentSceneId;
    _persistent.name = "DontDestroyOnLoad";
    _templates.id = kTemplateSceneId;
    _templates.name = "Templates";
    ReadBuildSettings();
}

void SceneManager::ReadBuildSettings() {
    const std::string path = _engine.assetsRoot() + "/scenes/build.json";
    // An assets folder without scenes (a test's, say) simply has none to load.
    if (!std::filesystem::exists(path)) return;
    std::optional<nlohmann::json> build = AssetStore::ReadJsonFile(path);
    if (!build) return;
    if (!build->is_object() || !build->contains("scenes") || !(*build)["scenes"].is_array()) {
        Debug::LogError(path + ": needs a \"scenes\" list of scene names in build order");
        return;
    }
    // The position in _buildScenes is the build index. An entry that is not text takes no index:
    // ["A", 5, "B"] gives A index 0 and B index 1.
    for (const auto& name : (*build)["scenes"]) {
        if (name.is_string())
            _buildScenes.push_back(name.get<std::string>());
        else
            Debug::LogError(path + ": scene names must be text");
    }
}

// Returns the name as listed in build.json, without folder or extension. Out of range it returns a
// static empty string, so the reference stays valid.
const std::string& SceneManager::ScenePathOf(int buildIndex) const {
    static const std::string none;
    if (buildIndex < 0 || buildIndex >= static_cast<int>(_buildScenes.size())) return none;
    return _buildScenes[static_cast<size_t>(buildIndex)];
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    auto operation = std::make_shared<AsyncOperation>();
    if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) {
        Debug::LogError("scene " + std::to_string(buildIndex) + " is not in the build settings (" +
                        std::to_string(sceneCountInBuildSettings()) + " scenes)");
        return operation;  // never completes, like a refused load
    }
    _pending.push_back({buildIndex, operation, 0});
    return operation;
}

void SceneManager::AddSceneLoadedListener(std::function<void(const Scene&)> listener) {
    _loadedListeners.push_back(std::move(listener));
}

std::vector<Transform*>& SceneManager::RootsOfScene(int sceneId) {
    if (sceneId == kPersistentSceneId) return _persistent.roots;
    if (sceneId == kTemplateSceneId) return _templates.roots;
    return _active->roots;
}

std::vector<Transform*>& SceneManager::RootsOf(GameObject* object) {
    return RootsOfScene(object->sceneId());
}

// Moves the whole tree the object belongs to, even when a child is passed, because only roots are
// listed per scene.
void SceneManager::MarkPersistent(GameObject* object) {
    Transform* root = object->transform()->root();
    GameObject* rootObject = root->gameObject();
    if (rootObject->sceneId() == kPersistentSceneId || rootObject->isTemplate()) return;
    // The list is chosen by the root's current scene id, so the root must leave it before
    // SetSceneOf changes that id below.
    std::vector<Transform*>& roots = RootsOf(rootObject);
    roots.erase(std::remove(roots.begin(), roots.end(), root), roots.end());
    _persistent.roots.push_back(root);
    std::vector<Transform*> stack = {root};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        _engine.SetSceneOf(t->gameObject(), kPersistentSceneId);
        for (int i = 0; i < t->childCount(); ++i)
            stack.push_back(t->GetChild(i));
    }
}

// Takes one step per call: with three loading frames the progress goes 0.3, 0.6, 0.9, and the
// fourth call is the earliest that can activate. A load held at 0.9 also holds those queued behind
// it.
void SceneManager::Tick() {
    if (_pending.empty()) return;
    PendingLoad& load = _pending.front();
    if (load.framesWaited < kLoadingFrames) {
        ++load.framesWaited;
        // Exactly 0.9 at the hold, so callers may compare against it.
        load.operation->_progress = load.framesWaited == kLoadingFrames
                                        ? 0.9f
                                        : 0.9f * static_cast<float>(load.framesWaited) / kLoadingFrames;
        return;
    }
    if (!load.operation->allowSceneActivation()) return;  // held at 0.9
    // Copied because the erase invalidates the reference. The queue is already updated when
    // Activate runs, so a listener may request another load.
    PendingLoad ready = load;
    _pending.erase(_pending.begin());
    Activate(ready);
}

void SceneManager::Activate(const PendingLoad& load) {
    const std::string& name = _buildScenes[static_cast<size_t>(load.buildIndex)];
    _engine.DestroyScene(_active->id);

    // Must be in place before the objects are built, since RootsOfScene answers with the active
    // scene for ordinary ids.
    _active = std::make_unique<Scene>();
    _active->id = _nextSceneId++;
    _active->buildIndex = load.buildIndex;
    _active->name = name;
    _active->path = _engine.assetsRoot() + "/scenes/" + name + ".json";

    std::optional<nlohmann::json> data = AssetStore::ReadJsonFile(_active->path);
    if (data) SceneSerializer::Load(*data, _active->path, _active->id);
    _active->isLoaded = true;
    Debug::Log("scene loaded: " + name + " (" + std::to_string(load.buildIndex) + ")");
    load.operation->Finish();
    const Scene& scene = *_active;
    // Iterates over a copy, so a listener may add another one; that one is first called at the
    // next load.
    const auto listeners = _loadedListeners;
    for (const auto& listener : listeners)
        listener(scene);
}

}  // namespace engine
