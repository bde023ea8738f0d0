/*
 * Checks how JSON becomes live objects, and how copying and calls by name work on the same type
 * registrations. One component carries a field of each supported kind, and its registered names
 * are the keys used in the JSON. The tests load scene text directly through the serializer, while
 * the template and config assets come from files the fixture writes. Many also capture the log,
 * because bad data is meant to be reported while the remainder still loads.
 */
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/SceneSerializer.h"
#include "engine/core/ScriptableObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistration.h"
#include "support/EngineTestSupport.h"

namespace scene_data_test {

// The values have gaps, so reading a number as a position in the list would give the wrong member:
// 5 must give Angry.
enum class Mood { Calm = 0, Angry = 5, Scared = 9 };

struct Reward {
    int amount = 0;
    std::string kind;
};

// A shared config asset, loaded by name and referred to by pointer.
class Tuning : public engine::ScriptableObject {
public:
    float speed = 1.0f;
    // Not registered, so data cannot set it; it shows how often the shared instance was enabled.
    int enableCount = 0;
    void OnEnable() override { ++enableCount; }
};

// Every field kind a scene can set.
class Everything : public engine::MonoBehaviour {
public:
    bool flag = false;
    int count = 0;
    int64_t big = 0;
    float ratio = 0.0f;
    double precise = 0.0;
    std::string text = "default";
    // Starts with a value so that a null in the data has something to clear.
    std::optional<std::string> maybe = std::string("x");
    Mood mood = Mood::Calm;
    engine::Vector2 v2;
    engine::Vector3 v3;
    engine::Vector4 v4;
    engine::Quaternion rotation;
    engine::Color tint;
    engine::LayerMask mask;
    std::vector<int> numbers;
    std::vector<Reward> rewards;
    std::map<std::string, int> prices;
    Reward reward;
    // The handles take {"ref": id} in the data. An object id can fill a GameObject or Transform
    // handle, and a component id fills the peer handle.
    engine::Handle<engine::GameObject> other;
    engine::Handle<engine::Transform> otherTransform;
    engine::Handle<Everything> peer;
    engine::Handle<engine::GameObject> prefab;
    // Points at the instance the asset store hands to everyone who loads that name, so a change
    // through it is seen by all of them.
    Tuning* tuning = nullptr;
    engine::AnimationCurve curve;
    engine::Spline path;
    // Left out of the registration, so neither scene data nor Instantiate carries it over.
    int calls = 0;
    std::string lastArg;

    void Ping() { ++calls; }
    void Say(std::string what) { lastArg = std::move(what); }
};

// Data may give a mood by one of these names or by its number.
const engine::EnumRegistration<Mood> moodNames({{"Calm", 0}, {"Angry", 5}, {"Scared", 9}});
// A plain struct needs its own registration before it can be read as a nested object or as a
// vector element.
const engine::TypeRegistration<Reward> rewardType("SceneDataTest.Reward", [](auto& t) {
    t.Field("amount", &Reward::amount).Field("kind", &Reward::kind);
});
const engine::TypeRegistration<Tuning> tuningType("SceneDataTest.Tuning", [](auto& t) {
    t.template Base<engine::ScriptableObject>();
    t.Field("speed", &Tuning::speed);
});
// The strings are the JSON keys and the names for calls, so renaming one breaks the data that uses
// it even though the C++ still compiles.
const engine::TypeRegistration<Everything> everythingType("SceneDataTest.Everything", [](auto& t) {
    t.Field("flag", &Everything::flag)
        .Field("count", &Everything::count)
        .Field("big", &Everything::big)
        .Field("ratio", &Everything::ratio)
        .Field("precise", &Everything::precise)
        .Field("text", &Everything::text)
        .Field("maybe", &Everything::maybe)
        .Field("mood", &Everything::mood)
        .Field("v2", &Everything::v2)
        .Field("v3", &Everything::v3)
        .Field("v4", &Everything::v4)
        .Field("rotation", &Everything::rotation)
        .Field("tint", &Everything::tint)
        .Field("mask", &Everything::mask)
        .Field("numbers", &Everything::numbers)
        .Field("rewards", &Everything::rewards)
        .Field("prices", &Everything::prices)
        .Field("reward", &Everything::reward)
        .Field("other", &Everything::other)
        .Field("otherTransform", &Everything::otherTransform)
        .Field("peer", &Everything::peer)
        .Field("prefab", &Everything::prefab)
        .Field("tuning", &Everything::tuning)
        .Field("curve", &Everything::curve)
        .Field("path", &Everything::path)
        .Method("Ping", &Everything::Ping)
        .Method("Say", &Everything::Say);
});

class SceneData : public ::testing::Test, protected testing_support::EngineFixture {
protected:
    void SetUp() override {
        assets.Write("config/FastTuning.json", R"({"type": "SceneDataTest.Tuning", "speed": 7.5})");
        // Inside Crate, "other" refers to the child Lid (id 3) and "peer" to the component itself
        // (id 2). The copy test depends on both.
        assets.Write("templates/Crate.json", R"({"objects": [{"id": 1, "name": "Crate",
            "components": [{"type": "SceneDataTest.Everything", "id": 2, "fields": {"count": 3, "other": {"ref": 3},
                            "peer": {"ref": 2}}}],
            "children": [{"id": 3, "name": "Lid", "position": [0, 1, 0]}]}]})");
        Start();
    }

    // Loads scene text without a file. "test.json" is just the name that appears in messages, and
    // the new objects join the active scene. The text must be valid JSON, since parse throws
    // otherwise.
    std::vector<engine::GameObject*> Load(const std::string& text) {
        return engine::SceneSerializer::Load(nlohmann::json::parse(text), "test.json",
                                             engine->scenes().activeScene().id);
    }
};

// Sets each registered field to something other than its default, so a field that was skipped
// shows up as a failed check.
TEST_F(SceneData, ReadsEveryFieldKind) {
    testing_support::LogCapture log;
    auto roots = Load(R"({"objects": [
      {"id": 1, "name": "Holder", "layer": "Water", "tag": "Player", "position": [1, 2, 3], "rotation": [0, 90, 0],
       "components": [{"type": "SceneDataTest.Everything", "id": 10, "fields": {
         "flag": true, "count": -4, "big": 9007199254740993, "ratio": 0.25, "precise": 0.1, "text": "hi",
         "maybe": null, "mood": "Scared", "v2": [1, 2], "v3": [1, 2, 3], "v4": [1, 2, 3, 4],
         "rotation": [0, 0, 0, 1], "tint": "#FF000080", "mask": ["Default", "Water"], "numbers": [3, 1, 2],
         "rewards": [{"amount": 5, "kind": "coin"}, {"amount": 1}], "prices": {"tea": 2, "cake": 4},
         "reward": {"amount": 9}, "other": {"ref": 2}, "otherTransform": {"ref": 2}, "peer": {"ref": 20},
         "prefab": {"template": "Crate"}, "tuning": "FastTuning",
         "curve": {"keys": [[0, 0, 0, 0], {"time": 1, "value": 2}]},
         "path": {"knots": [{"position": [0, 0, 0]}, {"position": [0, 0, 10]}]}}}]},
      {"id": 2, "name": "Target", "components": [{"type": "SceneDataTest.Everything", "id": 20, "fields": {"mood": 5}}]}
    ]})");
    // A field may fail with just a warning, so this comes first and prints the first captured line
    // on failure.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0) << (log.lines.empty() ? "" : log.lines[0].second);
    ASSERT_EQ(roots.size(), 2u);
    auto* e = roots[0]->GetComponent<Everything>();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(roots[0]->layer(), 4);
    EXPECT_EQ(roots[0]->tag(), "Player");
    EXPECT_TRUE(roots[0]->transform()->position() == engine::Vector3(1, 2, 3));
    // A turn of 90 degrees about y carries forward onto right, which proves the three numbers are
    // read as Euler angles in degrees.
    EXPECT_TRUE(roots[0]->transform()->forward() == engine::Vector3::right());
    EXPECT_TRUE(e->flag);
    EXPECT_EQ(e->count, -4);
    // This is 2^53 + 1, which a double cannot hold; reading it through one would give a
    // neighbouring number.
    EXPECT_EQ(e->big, 9007199254740993LL);
    EXPECT_FLOAT_EQ(e->ratio, 0.25f);
    EXPECT_DOUBLE_EQ(e->precise, 0.1);
    EXPECT_EQ(e->text, "hi");
    EXPECT_FALSE(e->maybe.has_value());
    EXPECT_EQ(e->mood, Mood::Scared);
    EXPECT_TRUE(e->v2 == engine::Vector2(1, 2));
    EXPECT_TRUE(e->v3 == engine::Vector3(1, 2, 3));
    EXPECT_EQ(e->v4, engine::Vector4(1, 2, 3, 4));
    EXPECT_FLOAT_EQ(e->tint.r, 1.0f);
    // The last two hex digits are alpha: 80 is 128 of 255.
    EXPECT_NEAR(e->tint.a, 128.0f / 255.0f, 1e-6);
    // Layer names become bits: Default is 0 and Water is 4, so the mask is 1 + 16 = 17.
    EXPECT_EQ(e->mask.value, (1 << 0) | (1 << 4));
    EXPECT_EQ(e->numbers, (std::vector<int>{3, 1, 2}));
    ASSERT_EQ(e->rewards.size(), 2u);
    EXPECT_EQ(e->rewards[0].kind, "coin");
    // This reward has no "kind"; a missing key is allowed.
    EXPECT_EQ(e->rewards[1].amount, 1);
    EXPECT_EQ(e->prices.at("cake"), 4);
    EXPECT_EQ(e->reward.amount, 9);
    // Target stands after Holder in the text, so references can point forward to objects that are
    // read later.
    EXPECT_EQ(e->other.get(), roots[1]);
    EXPECT_EQ(e->otherTransform.get(), roots[1]->transform());
    EXPECT_EQ(e->peer.get(), roots[1]->GetComponent<Everything>());
    // Given as the number 5 in the data.
    EXPECT_EQ(roots[1]->GetComponent<Everything>()->mood, Mood::Angry);
    ASSERT_TRUE(e->prefab);
    // A template reference gives the template object itself, which stays inactive, not a spawned
    // copy.
    EXPECT_TRUE(e->prefab->isTemplate());
    EXPECT_FALSE(e->prefab->activeInHierarchy());
    ASSERT_NE(e->tuning, nullptr);
    EXPECT_FLOAT_EQ(e->tuning->speed, 7.5f);
    // One shared instance per asset name.
    EXPECT_EQ(engine->assets().Load<Tuning>("FastTuning"), e->tuning);
    // Two loads of the same name still enable the asset once.
    EXPECT_EQ(e->tuning->enableCount, 1);
    // Halfway between the keys (0, 0) and (1, 2) the value is 1. Past the last key the curve holds
    // its value of 2.
    EXPECT_FLOAT_EQ(e->curve.Evaluate(0.5f), 1.0f);
    EXPECT_FLOAT_EQ(e->curve.Evaluate(3.0f), 2.0f);
    EXPECT_FLOAT_EQ(e->path.GetLength(), 10.0f);
}

// Mixes good and bad parts in one scene. Each bad part must leave its neighbours alone and be
// named by its path in the file.
TEST_F(SceneData, BadPartsAreReportedWithFileAndPlaceAndTheRestLoads) {
    testing_support::LogCapture log;
    auto roots = Load(R"({"objects": [
      {"id": 1, "name": "A", "components": [
        {"type": "NoSuchComponent"},
        {"type": "SceneDataTest.Everything", "fields": {"count": "many", "ratio": 2, "nothing": 1,
                                                       "other": {"ref": 99}, "mood": "Sleepy"}}]},
      {"id": 2, "name": "B"}
    ]})");
    ASSERT_EQ(roots.size(), 2u);
    auto* e = roots[0]->GetComponent<Everything>();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->count, 0);           // kept its default
    EXPECT_FLOAT_EQ(e->ratio, 2.0f);  // the good fields still load
    // A reference to an id that is not in the file leaves the handle empty.
    EXPECT_FALSE(e->other);
    EXPECT_TRUE(log.Contains("test.json: objects[0].components: unknown component type \"NoSuchComponent\""));
    // The index counts entries in the file, so the unknown component before this one still takes
    // up index 0.
    EXPECT_TRUE(log.Contains("test.json: objects[0].components[1].fields.count: expected a whole number"));
    EXPECT_TRUE(log.Contains("unknown field \"nothing\""));
    EXPECT_TRUE(log.Contains("reference to missing object 99"));
    EXPECT_TRUE(log.Contains("unknown enum member \"Sleepy\""));
}

// A reference to something inside the copied tree must move to the copy's counterpart; one that
// points outside must stay as it is.
TEST_F(SceneData, CopiesRemapReferencesInsideTheTreeAndKeepOutsideOnes) {
    engine::GameObject* crate = engine->assets().Template("Crate");
    ASSERT_NE(crate, nullptr);
    engine::GameObject* outside = engine::GameObject::Create("Outside");
    auto* source = crate->GetComponent<Everything>();
    // Set on the template from code, as it needs a target that is not part of Crate.
    source->prefab = outside;

    engine::GameObject* copy =
        engine::Instantiate(crate, engine::Vector3(5, 0, 0), engine::Quaternion::identity());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "Crate(Clone)");
    EXPECT_TRUE(copy->activeInHierarchy());
    auto* e = copy->GetComponent<Everything>();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->count, 3);
    engine::Transform* lid = copy->transform()->Find("Lid");
    ASSERT_NE(lid, nullptr);
    EXPECT_EQ(e->other.get(), lid->gameObject());  // inside: the copy's own child
    EXPECT_EQ(e->peer.get(), e);                   // a reference to itself stays on itself
    EXPECT_EQ(e->prefab.get(), outside);           // outside: same object
    // Lid sits at (0, 1, 0) under a root placed at (5, 0, 0), so its world position is the sum,
    // (5, 1, 0).
    EXPECT_TRUE(lid->position() == engine::Vector3(5, 1, 0));

    // Runtime-only state is not copied.
    e->calls = 7;
    // Given a component, Instantiate returns the matching component of the new copy.
    auto* again = engine::Instantiate(e);
    EXPECT_EQ(again->calls, 0);
    // count is a registered field, so its 3 goes along while calls starts again at 0.
    EXPECT_EQ(again->count, 3);
}

// Covers both ways to call a registered method by name: a message sent to the object, and a direct
// call through the registry.
TEST_F(SceneData, MethodsByNameAndMessages) {
    engine::GameObject* go = engine::GameObject::Create("Talker");
    auto* e = go->AddComponent<Everything>();
    go->SendMessage("Ping");
    go->SendMessage("Say", "hello");
    EXPECT_EQ(e->calls, 1);
    EXPECT_EQ(e->lastArg, "hello");
    EXPECT_TRUE(engine::TypeRegistry::Instance().Invoke(*e, "Say", engine::MethodArg{std::string("again")}));
    EXPECT_EQ(e->lastArg, "again");
    testing_support::LogCapture log;
    // The registry reports an unknown method by returning false, whereas SendMessage returns
    // nothing to check and leaves a log line instead.
    EXPECT_FALSE(engine::TypeRegistry::Instance().Invoke(*e, "Missing", {}));
    go->SendMessage("Missing");
    EXPECT_TRUE(log.Contains("SendMessage Missing has no receiver"));
}

// Three ways to fail: text cut off in the middle, a type nobody registered, and a file that does
// not exist. Each gives a null pointer and its own message, so callers have to check the result.
TEST_F(SceneData, MalformedAssetFilesAreReportedAndReadAsAbsent) {
    assets.Write("config/Broken.json", "{\"type\": \"SceneDataTest.Tuning\", \"speed\": ");
    assets.Write("config/Unknown.json", R"({"type": "NoSuchType"})");
    testing_support::LogCapture log;
    EXPECT_EQ(engine->assets().Load<Tuning>("Broken"), nullptr);
    EXPECT_EQ(engine->assets().Load<Tuning>("Unknown"), nullptr);
    EXPECT_EQ(engine->assets().Load<Tuning>("Missing"), nullptr);
    EXPECT_TRUE(log.Contains("Broken.json: malformed JSON"));
    EXPECT_TRUE(log.Contains("unknown asset type \"NoSuchType\""));
    EXPECT_TRUE(log.Contains("Missing.json: cannot be read"));
}

}  // namespace scene_data_test
