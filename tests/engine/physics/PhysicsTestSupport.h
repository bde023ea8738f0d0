/*
 * Shared ground for the physics tests: a component that records the callbacks its object receives,
 * and a fixture that starts an engine for each test and builds simple colliders. A test builds its
 * scene, attaches a ContactLog to the objects it wants to listen on, advances time with Steps and
 * then reads the log. Entries stay in order of arrival and are never cleared here, so counts add
 * up over the whole test.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "support/EngineTestSupport.h"

namespace physics_test {

// Writes down every contact and trigger callback its object gets.
class ContactLog : public engine::MonoBehaviour {
public:
    // Trigger callbacks fill only the two names; the velocities, contact count and normal keep
    // their defaults.
    struct Entry {
        std::string what;
        std::string other;
        engine::Vector3 relativeVelocity;
        engine::Vector3 ownVelocity;  // this object's body velocity read inside the callback
        int contacts = 0;
        engine::Vector3 normal;
    };
    std::vector<Entry> entries;

    int Count(const std::string& what) const {
        int n = 0;
        for (const Entry& e : entries)
            n += e.what == what;
        return n;
    }
    std::vector<std::string> Kinds() const {
        std::vector<std::string> out;
        for (const Entry& e : entries)
            out.push_back(e.what);
        return out;
    }

    void OnCollisionEnter(const engine::Collision& c) override { Add("CollisionEnter", c); }
    void OnCollisionStay(const engine::Collision& c) override { Add("CollisionStay", c); }
    void OnCollisionExit(const engine::Collision& c) override { Add("CollisionExit", c); }
    void OnTriggerEnter(engine::Collider& o) override { Add("TriggerEnter", o); }
    void OnTriggerStay(engine::Collider& o) override { Add("TriggerStay", o); }
    void OnTriggerExit(engine::Collider& o) override { Add("TriggerExit", o); }

private:
    void Add(const std::string& what, const engine::Collision& c) {
        Entry e;
        e.what = what;
        e.other = c.gameObject ? c.gameObject->name() : "?";
        e.relativeVelocity = c.relativeVelocity;
        // An object without a body of its own, such as a floor, leaves this at its default.
        // Parents are not searched.
        if (auto* rb = GetComponent<engine::Rigidbody>()) e.ownVelocity = rb->velocity();
        e.contacts = c.contactCount();
        // Contact 0 may be read only if there is one; otherwise the normal keeps its default.
        if (e.contacts > 0) e.normal = c.GetContact(0).normal;
        entries.push_back(e);
    }
    void Add(const std::string& what, engine::Collider& other) {
        Entry e;
        e.what = what;
        e.other = other.gameObject()->name();
        entries.push_back(e);
    }
};

// An engine per test with small builders for physics scenes.
class PhysicsFixture : public ::testing::Test, protected testing_support::EngineFixture {
protected:
    void SetUp() override { Start(); }

    // The size is the full edge length, not half. No body is added, so the box is static until a
    // test gives it one.
    static engine::GameObject* Box(const std::string& name, const engine::Vector3& position,
                                   const engine::Vector3& size, bool trigger = false) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform()->SetPosition(position);
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->size = size;
        box->isTrigger = trigger;
        return go;
    }
    // Has a dynamic body by default and so falls; pass false for a static sphere.
    static engine::GameObject* Ball(const std::string& name, const engine::Vector3& position,
                                    float radius = 0.5f, bool body = true) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform()->SetPosition(position);
        go->AddComponent<engine::SphereCollider>()->radius = radius;
        if (body) go->AddComponent<engine::Rigidbody>();
        return go;
    }
    // One unit thick and centred at y = -0.5, which puts its top at exactly y = 0, the height the
    // tests reckon from.
    static engine::GameObject* Floor() { return Box("Floor", {0, -0.5f, 0}, {100, 1, 100}); }

    // Runs fixed steps one frame each.
    void Steps(int count) {
        // Each pass advances 0.02 s, so Steps(25) is half a second. A count of zero or less does
        // nothing.
        for (int i = 0; i < count; ++i)
            engine->Step(0.02);
    }
};

}  // namespace physics_test
