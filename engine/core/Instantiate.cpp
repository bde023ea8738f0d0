/*
 * Copies an object tree by writing it to JSON and loading that back as new objects, so a copy
 * carries what the serializer writes. The public overloads differ in parent and pose and all end
 * in Copy, which holds the lifecycle back until both are set. CounterpartIn then serves the typed
 * overloads by finding, in the finished copy, the component that stands where the original one
 * does.
 */
#include "engine/core/Instantiate.h"

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneSerializer.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
// Which pose the copy ends with: the original's world pose, its local pose under the new parent,
// or the caller's world pose.
enum class Pose { KeepWorld, KeepLocal, Given };

GameObject* Copy(const GameObject* original, Transform* parent, Pose pose, const Vector3& position,
                 const Quaternion& rotation) {
    if (!original) return nullptr;
    Engine& engine = Engine::Current();
    const nlohmann::json data = SceneSerializer::Write(*original);
    const int sceneId = parent ? parent->gameObject()->sceneId() : engine.scenes().activeScene().id;

    // Pose and parent are set before the copy wakes up, so Awake already sees them.
    engine.SuspendLifecycle();
    std::vector<GameObject*> roots =
        SceneSerializer::Load(data, "copy of \"" + original->name() + "\"", sceneId);
    GameObject* copy = roots.empty() ? nullptr : roots.front();
    if (copy) {
        copy->SetName(original->name() + "(Clone)");
        Transform* t = copy->transform();
        const Transform* source = original->transform();
        // Parenting comes first because the world poses set below must be worked out against the
        // final parent. Passing false leaves the loaded local pose as it is, which is all
        // KeepLocal needs.
        t->SetParent(parent, false);
        switch (pose) {
            case Pose::KeepWorld:
                t->SetPositionAndRotation(source->position(), source->rotation());
                break;
            case Pose::KeepLocal:
                break;
            case Pose::Given:
                t->SetPositionAndRotation(position, rotation);
                break;
        }
    }
    // Resume runs even when nothing was loaded, so that it pairs with the suspend above.
    std::vector<GameObject*> awaken;
    if (copy) awaken.push_back(copy);
    engine.ResumeLifecycle(awaken);
    return copy;
}

// Index path of an object below a root: child indices from the root down.
bool PathTo(const Transform* root, const Transform* target, std::vector<int>& path) {
    // The root itself gives an empty path; the second child of the root's first child gives {0,
    // 1}. Failed branches pop their index again.
    if (root == target) return true;
    for (int i = 0; i < root->childCount(); ++i) {
        path.push_back(i);
        if (PathTo(root->GetChild(i), target, path)) return true;
        path.pop_back();
    }
    return false;
}
}  // namespace

GameObject* Instantiate(const GameObject* original) {
    return Copy(original, nullptr, Pose::KeepWorld, {}, {});
}

GameObject* Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays) {
    return Copy(original, parent, worldPositionStays ? Pose::KeepWorld : Pose::KeepLocal, {}, {});
}

GameObject* Instantiate(const GameObject* original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
    return Copy(original, parent, Pose::Given, position, rotation);
}

namespace detail {
Component* CounterpartIn(const GameObject& original, const GameObject& copy, const Component& component) {
    std::vector<int> path;
    if (!PathTo(original.transform(), component.transform(), path)) return nullptr;
    const GameObject* sourceObject = component.gameObject();
    const Transform* t = copy.transform();
    for (int index : path)
        t = t ? t->GetChild(index) : nullptr;
    if (!t) return nullptr;
    // Same position among components of the same type.
    int nth = 0;
    // With components A, B, A and the last one wanted, nth becomes 1; the loop below passes the
    // first A, lowering nth to 0, and returns the second. Types are compared exactly, so a derived
    // class does not count as its base.
    for (const auto& c : sourceObject->components()) {
        if (c.get() == &component) break;
        if (typeid(*c) == typeid(component)) ++nth;
    }
    for (const auto& c : t->gameObject()->components())
        if (typeid(*c) == typeid(component) && nth-- == 0) return c.get();
    return nullptr;
}
}  // namespace detail

}  // namespace engine
