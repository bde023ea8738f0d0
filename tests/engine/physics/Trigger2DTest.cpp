/*
 * Follows 2D trigger pairs through enter, stay and exit, with colliders moved by their transforms
 * and no Rigidbody added by the tests. Make places an object and adds its collider, Listener2D
 * writes down the callbacks, and the tests compare the lines after fixed steps.
 */
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/ITriggerListener2D.h"
#include "engine/physics/PhysicsTestSupport.h"

using engine::BoxCollider2D;
using engine::CircleCollider2D;
using engine::Collider2D;
using engine::GameObject;
using engine::Vector3;
using physics_test::PhysicsFixture;
using Lines = std::vector<std::string>;

namespace {

// Logs the kind of event with the other object's name, so one comparison covers order, count and
// partner.
class Listener2D : public engine::MonoBehaviour, public engine::ITriggerListener2D {
public:
    Lines lines;
    void OnTriggerEnter2D(Collider2D& o) override { lines.push_back("enter " + o.gameObject()->name()); }
    void OnTriggerStay2D(Collider2D& o) override { lines.push_back("stay " + o.gameObject()->name()); }
    void OnTriggerExit2D(Collider2D& o) override { lines.push_back("exit " + o.gameObject()->name()); }
};

// The collider type is a template argument, so circles and boxes are placed the same way.
class Trigger2DTest : public PhysicsFixture {
protected:
    template <class C>
    static C* Make(const std::string& name, const Vector3& position) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(position);
        return go->AddComponent<C>();
    }
};

TEST_F(Trigger2DTest, CircleAndBoxPairsEnterOnceStayAndExitToBothObjects) {
    auto* head = Make<CircleCollider2D>("Head", {-3, 0, 5});
    auto* headLog = head->gameObject()->AddComponent<Listener2D>();
    auto* food = Make<BoxCollider2D>("Food", {0, 0, -7});  // z differs: ignored
    auto* foodLog = food->gameObject()->AddComponent<Listener2D>();
    engine->Step(0.0);
    for (int i = 0; i < 6; ++i) {
        head->transform()->SetPosition(head->transform()->position() + Vector3(1, 0, 0));
        engine->Step(0.02);
    }
    // x = -2, -1 (touching at 1.0 = 0.5 + 0.5: counts), 0, 1 (touching), 2, 3.
    EXPECT_EQ(headLog->lines, (Lines{"enter Food", "stay Food", "stay Food", "exit Food"}));
    EXPECT_EQ(foodLog->lines, (Lines{"enter Head", "stay Head", "stay Head", "exit Head"}));
}

TEST_F(Trigger2DTest, TurnedBoxesAndNoExitOnDisable) {
    auto* a = Make<BoxCollider2D>("A", {0, 0, 0});
    // After the quarter turn the box reaches 2 up and 0.1 sideways. The circle at y = 1.8 overlaps
    // it only because the rotation is taken into account.
    a->size = {4, 0.2f};
    a->transform()->SetRotation(engine::Quaternion::Euler(0, 0, 90));  // now tall and thin
    auto* b = Make<CircleCollider2D>("B", {0, 1.8f, 0});
    b->radius = 0.1f;
    auto* log = b->gameObject()->AddComponent<Listener2D>();
    engine->Step(0.0);
    Steps(1);
    EXPECT_EQ(log->lines, (Lines{"enter A"}));
    // Disabling drops the pair silently, so switching the box on again counts as a fresh contact.
    a->SetEnabled(false);
    Steps(2);
    a->SetEnabled(true);
    Steps(1);
    EXPECT_EQ(log->lines, (Lines{"enter A", "enter A"})) << "no exit, then a new enter";
    b->transform()->SetPosition({1.0f, 0, 0});
    Steps(1);
    EXPECT_EQ(log->lines.back(), "exit A");
    EXPECT_TRUE(a->OverlapPoint({0.05f, -1.9f}));
    // This point would lie inside the unturned box, whose half width is 2, but is outside the
    // turned one.
    EXPECT_FALSE(a->OverlapPoint({0.3f, 0}));
}

}  // namespace
