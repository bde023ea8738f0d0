#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Transform.h"
#include "support/EngineTestSupport.h"

namespace async_test {

// A script whose frame hooks run whatever the test hands it.
class Host : public engine::MonoBehaviour {
public:
    std::function<void()> onFixedUpdate, onUpdate, onLateUpdate;
    void FixedUpdate() override {
        if (onFixedUpdate) onFixedUpdate();
    }
    void Update() override {
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override {
        if (onLateUpdate) onLateUpdate();
    }
};

// An engine whose first frame (time 0) has run, with a host on an active object.
class AsyncFixture : public testing_support::EngineFixture {
public:
    void Boot() {
        Start();
        engine->Step(0.0);
        host = Make("host");
    }
    Host* Make(const std::string& name, engine::GameObject* parent = nullptr) {
        engine::GameObject* object = engine::GameObject::Create(name);
        if (parent) object->transform()->SetParent(parent->transform(), false);
        return object->AddComponent<Host>();
    }
    int64_t frame() const { return engine->clock().frameCount(); }
    // Steps until `done` holds or `limit` frames passed; returns the frames stepped.
    int StepUntil(const std::function<bool()>& done, int limit, double delta = 1.0 / 60.0) {
        for (int i = 1; i <= limit; ++i) {
            engine->Step(delta);
            if (done()) return i;
        }
        return -1;
    }

    Host* host = nullptr;
    std::vector<std::string> journal;
};

}  // namespace async_test
