/*
 * Checks the cone-shaped overlap query and the sorting of colliders by distance. Small balls and
 * crates are placed around the origin, the query runs along +Z, and the colliders found are turned
 * into names for comparison. Names are compared as ordered lists, so a change in result order
 * fails a test as surely as a wrong member.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/SphereCollider.h"
#include "framework/utils/ColliderDistanceComparer.h"
#include "framework/utils/Utils.h"
#include "support/EngineTestSupport.h"

using engine::Collider;
using engine::GameObject;
using engine::Handle;
using engine::Vector3;
using Names = std::vector<std::string>;

namespace {

class UtilsConeQuery : public ::testing::Test, protected testing_support::EngineFixture {
protected:
    void SetUp() override { Start(); }

    // A small ball `distance` away from the origin, `degrees` off +Z towards +X.
    static GameObject* BallAt(const std::string& name, float degrees, float distance, int layer = 0) {
        GameObject* go = GameObject::Create(name);
        const float r = degrees * engine::Mathf::Deg2Rad;
        go->transform()->SetPosition({distance * std::sin(r), 0.0f, distance * std::cos(r)});
        go->AddComponent<engine::SphereCollider>()->radius = 0.1f;
        // The layer is what the query's mask tests: layer 5 is dropped by ~(1 << 5) and kept by
        // -1.
        go->SetLayer(layer);
        return go;
    }
    static GameObject* Crate(const std::string& name, const Vector3& position, const Vector3& size) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(position);
        go->AddComponent<engine::BoxCollider>()->size = size;
        return go;
    }
    static Names NamesOf(const std::vector<Collider*>& found) {
        Names out;
        for (const Collider* c : found)
            out.push_back(c->gameObject()->name());
        return out;
    }
    // Reads only the first count entries, because the buffer may be larger than the result. An
    // empty handle becomes "-", so its place in the order can be checked too.
    static Names NamesOf(std::span<const Handle<Collider>> found, int count) {
        Names out;
        for (int i = 0; i < count; ++i)
            out.push_back(found[i] ? found[i]->gameObject()->name() : "-");
        return out;
    }
};

TEST_F(UtilsConeQuery, KeepsWhatLiesInsideTheConeAndRange) {
    BallAt("Ahead", 0.0f, 3.0f);
    BallAt("In40", 40.0f, 3.0f);
    BallAt("Out50", 50.0f, 3.0f);
    BallAt("Left40", -40.0f, 3.0f);
    BallAt("Behind", 180.0f, 2.0f);
    // At distance 6 with radius 0.1 the ball's nearest point is 5.9 away, beyond the range of 5
    // used below.
    BallAt("Far", 0.0f, 6.0f);
    BallAt("OtherLayer", 10.0f, 2.0f, 5);

    struct Case {
        const char* name;
        float angle;
        int mask;
        Names expected;
    };
    // The angle is the full opening of the cone: 90 allows 45 degrees to either side, so 40 is in
    // and 50 is out, while 120 allows 60 and takes both. Expected names follow the order of
    // creation.
    const std::vector<Case> cases = {
        {"90 degrees", 90.0f, ~(1 << 5), {"Ahead", "In40", "Left40"}},
        {"120 degrees", 120.0f, ~(1 << 5), {"Ahead", "In40", "Out50", "Left40"}},
        {"narrow", 10.0f, ~(1 << 5), {"Ahead"}},
        {"all layers", 90.0f, -1, {"Ahead", "In40", "Left40", "OtherLayer"}},
        {"full circle", 360.0f, ~(1 << 5), {"Ahead", "In40", "Out50", "Left40", "Behind"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NamesOf(Utils::OverlapCone({0, 0, 0}, {0, 0, 1}, 5.0f, c.angle, c.mask)), c.expected)
            << c.name;
        // Sixteen slots are more than the seven balls, so the buffer cannot cut the result short
        // and both variants must agree.
        std::array<Handle<Collider>, 16> buffer;
        const int n = Utils::OverlapConeNonAlloc({0, 0, 0}, {0, 0, 1}, 5.0f, c.angle, c.mask, buffer);
        EXPECT_EQ(NamesOf(buffer, n), c.expected) << c.name;
    }
}

// From inside the box there is no direction to measure, and the collider is treated as if it stood
// at 90 degrees. Half of 179 is 89.5, which leaves it out; half of 180 is 90, which lets it in.
TEST_F(UtilsConeQuery, AColliderAroundTheOriginCountsOnlyForAHalfTurnOrMore) {
    Crate("Around", {0, 0, 0}, {2, 2, 2});
    EXPECT_TRUE(Utils::OverlapCone({0, 0, 0}, {0, 0, 1}, 3.0f, 179.0f, -1).empty());
    EXPECT_EQ(NamesOf(Utils::OverlapCone({0, 0, 0}, {0, 0, 1}, 3.0f, 180.0f, -1)), (Names{"Around"}));
}

TEST_F(UtilsConeQuery, NearestFirstAndMissingLast) {
    GameObject* mid = Crate("Mid", {0, 0, 4}, {1, 1, 1});
    GameObject* near = Crate("Near", {0, 0, 1}, {1, 1, 1});
    GameObject* far = Crate("Far", {0, 0, 9}, {1, 1, 1});
    std::array<Handle<Collider>, 5> buffer = {Handle<Collider>(mid->GetComponent<Collider>()), nullptr,
                                              far->GetComponent<Collider>(), near->GetComponent<Collider>(),
                                              nullptr};
    ColliderDistanceComparer comparer;
    // A count of 3 sorts just the first three slots: Mid, empty, Far becomes Mid, Far, empty. Near
    // stays in the fourth slot although it is closest.
    Utils::SortCollidersByDistance(buffer, {0, 0, 0}, 3, comparer);
    EXPECT_EQ(NamesOf(buffer, 5), (Names{"Mid", "Far", "-", "Near", "-"}));
    EXPECT_EQ(comparer.origin, Vector3(0, 0, 0));
    // Without a count the whole buffer is sorted. Seen from z = 10, Far is 1 away, Mid 6 and Near
    // 9.
    Utils::SortCollidersByDistance(buffer, {0, 0, 10});
    EXPECT_EQ(NamesOf(buffer, 5), (Names{"Far", "Mid", "Near", "-", "-"}));
    // A count past the end is limited to the buffer's five slots.
    Utils::SortCollidersByDistance(buffer, {0, 0, 0}, 99, comparer);
    EXPECT_EQ(NamesOf(buffer, 5), (Names{"Near", "Mid", "Far", "-", "-"}));
}

}  // namespace
