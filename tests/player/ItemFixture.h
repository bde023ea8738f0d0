/*
 * Common ground for the pickable item tests: it sets up the scene on top of GameFixture, builds
 * items, and reads back which sounds were played and which events were reported. A derived fixture
 * with its own SetUp has to call this one first, because the camera and the sound manager do not
 * exist before that. The sound count and the reported lines add up over a whole test, so a test
 * with several cases compares differences.
 */
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/AudioLog.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "framework/GameTestSupport.h"
#include "framework/services/AnalyticManager.h"
#include "framework/services/RecordingAnalytics.h"
#include "framework/sound/AudioAssistant.h"
#include "player/items/BasePickableItem.h"
#include "support/EquipPickable.h"

// The park's data with the sound manager, a main camera at the origin looking along +z, and loose
// items with a body, a collider, a physics agent and an outline.
class ItemFixture : public game_test::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        engine->Service<engine::PhysicsWorld>();
        engine::GameObject* audio = engine::GameObject::Create("Audio");
        // Inactive while it is put together, so that sfx is already assigned when AudioAssistant
        // becomes active.
        audio->SetActive(false);
        auto* assistant = audio->AddComponent<AudioAssistant>();
        assistant->sfx = audio->AddComponent<engine::AudioSource>();
        audio->SetActive(true);

        engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
        cameraObject->SetTag(engine::Camera::kMainCameraTag);
        camera = cameraObject->AddComponent<engine::Camera>();
    }

    // Builds the item's parts on `object`, which may be inactive (a template).
    template <class Item = BasePickableItem>
    Item* Equip(engine::GameObject* object) {
        return testing_support::EquipPickable<Item>(object);
    }
    template <class Item = BasePickableItem>
    Item* MakeItem(const char* name = "Duck") {
        return Equip<Item>(engine::GameObject::Create(name));
    }

    // Half a turn about the vertical axis: the camera then faces -z, and an object at z = 4 is
    // behind it.
    void LookAway() { camera->transform()->SetRotation(engine::Quaternion::Euler(0.0f, 180.0f, 0.0f)); }

    int PickSounds() { return engine->Service<engine::AudioLog>().CountOf("PickItem"); }

    std::vector<std::string> SelectContent() {
        std::vector<std::string> lines;
        // The cast is to a reference, so a backend of another type throws std::bad_cast instead of
        // passing as an empty list.
        for (const auto& r : dynamic_cast<RecordingAnalytics&>(AnalyticManager::Backend()).reports())
            if (r.event == "select_content") lines.push_back(r.contentType + ":" + r.contentId);
        return lines;
    }

    static void ExpectNear(const engine::Vector3& actual, const engine::Vector3& expected,
                           float tolerance = 1e-4f) {
        EXPECT_NEAR(actual.x, expected.x, tolerance);
        EXPECT_NEAR(actual.y, expected.y, tolerance);
        EXPECT_NEAR(actual.z, expected.z, tolerance);
    }
    static void ExpectSameRotation(const engine::Quaternion& actual, const engine::Quaternion& expected) {
        // A quaternion and its negative describe the same rotation, so a dot product of -1 counts
        // as a match just like 1.
        EXPECT_NEAR(std::abs(engine::Quaternion::Dot(actual, expected)), 1.0f, 1e-5f);
    }

    // Null until SetUp has run; the fixture does not delete it.
    engine::Camera* camera = nullptr;
};
