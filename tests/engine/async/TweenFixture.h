#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/async/Tweens.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "support/EngineTestSupport.h"

// An engine past its first frame (whose delta is always 0), so the next Step(dt) advances tweens by dt
// (frame deltas above the engine's maximum of 1/3 s are clipped).
class TweenTest : public ::testing::Test, protected testing_support::EngineFixture {
protected:
    void SetUp() override {
        Start();
        engine->Step(0.0);
    }
    void Step(double dt, int frames = 1) {
        for (int i = 0; i < frames; ++i)
            engine->Step(dt);
    }
    engine::Transform* MakeObject(const std::string& name = "thing") {
        return engine::GameObject::Create(name)->transform();
    }
    // A callback that notes `what` in the journal.
    engine::TweenCallback Note(std::string what) {
        return [this, what] { journal.push_back(what); };
    }
    std::vector<std::string> Take() {
        std::vector<std::string> out;
        out.swap(journal);
        return out;
    }

    std::vector<std::string> journal;
};

using Lines = std::vector<std::string>;

inline void ExpectNear(const engine::Vector3& actual, const engine::Vector3& expected,
                       float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}
