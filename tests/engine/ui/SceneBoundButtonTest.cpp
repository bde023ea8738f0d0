/*
 * Loads small scenes from JSON text and checks that event calls described in the data reach
 * methods of a component. The component type is registered by name, the loader creates it and
 * binds the calls to it, and a click, a value change or a direct invoke then sets them off. The
 * results are read from the counter component that the calls act on.
 */
#include <nlohmann/json.hpp>

#include "UITestSupport.h"
#include "engine/core/SceneSerializer.h"
#include "engine/core/TypeRegistration.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"

namespace {

// Receives the calls. The volume starts at -1, so a call that did not arrive is told apart from
// the 4 that the test sends.
class ClickCounter : public engine::MonoBehaviour {
public:
    int total = 0;
    float lastVolume = -1;
    void Add(int amount) { total += amount; }
    void SetVolume(float v) { lastVolume = v; }
};

// Scene data refers to the type and its methods by these strings, so they must match the JSON
// below exactly.
const engine::TypeRegistration<ClickCounter> registration("ClickCounter", [](auto& t) {
    t.template Base<engine::MonoBehaviour>();
    t.Method("Add", &ClickCounter::Add).Method("SetVolume", &ClickCounter::SetVolume);
});

class SceneBound : public ui_test::UIFixture {
protected:
    std::vector<engine::GameObject*> Load(const std::string& text) {
        return engine::SceneSerializer::Load(nlohmann::json::parse(text), "scenes/test.json",
                                             engine->scenes().activeScene().id);
    }
};

TEST_F(SceneBound, ButtonEventWiredInSceneDataCallsItsTargetMethod) {
    // The two click calls name their target in different ways: ref 3 is the component itself,
    // while ref 2 is its object and needs the component type as well. The click list sits under
    // "calls" and the slider's list is a bare array, and both forms have to load.
    const auto roots = Load(R"({"objects": [
      {"id": 1, "name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}], "children": [
        {"id": 2, "name": "Counter", "components": [{"type": "ClickCounter", "id": 3}]},
        {"id": 4, "name": "Buy", "components": [
          {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                                               "sizeDelta": [200, 100], "anchoredPosition": [40, 60]}},
          {"type": "Image"},
          {"type": "Button", "fields": {"onClick": {"calls": [
            {"target": {"ref": 3}, "method": "Add", "argument": 5},
            {"target": {"ref": 2}, "component": "ClickCounter", "method": "Add", "argument": 1}]}}}]},
        {"id": 5, "name": "Volume", "components": [
          {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                                               "sizeDelta": [100, 20], "anchoredPosition": [0, 500]}},
          {"type": "Slider", "fields": {"maxValue": 10, "value": 20, "onValueChanged": [
            {"target": {"ref": 3}, "method": "SetVolume", "dynamic": true}]}}]}]}]})");
    ASSERT_EQ(roots.size(), 1u);
    auto* counter = engine::GameObject::Find("Counter")->GetComponent<ClickCounter>();
    auto* slider = engine::GameObject::Find("Volume")->GetComponent<engine::Slider>();
    // The data asks for 20 with a maximum of 10.
    EXPECT_EQ(slider->value(), 10.0f);  // brought into range when awoken
    // The button covers 40..240 across and 60..160 up, so this point hits it.
    Click({100, 100});
    // One click runs both calls: 5 + 1.
    EXPECT_EQ(counter->total, 6);
    // A dynamic call passes on the value the event carries, here 4, where the click calls use the
    // argument stored in the data.
    slider->SetValue(4);
    EXPECT_EQ(counter->lastVolume, 4.0f);
}

TEST_F(SceneBound, DestroyedTargetIsSkipped) {
    Load(R"({"objects": [
      {"name": "Counter", "components": [{"type": "ClickCounter", "id": 3}]},
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Buy", "components": [{"type": "Image"}, {"type": "Button", "fields": {"onClick":
          [{"target": {"ref": 3}, "method": "Add", "argument": 1}]}}]}]}]})");
    auto* button = engine::GameObject::Find("Buy")->GetComponent<engine::Button>();
    // The counter is a root of its own, so destroying it leaves the button and its stored call in
    // place.
    engine::Object::DestroyImmediate(engine::GameObject::Find("Counter"));
    // Capture starts after loading and destroying, so only what the invoke writes is judged.
    testing_support::LogCapture log;
    button->onClick.Invoke();
    EXPECT_TRUE(log.lines.empty());
}

}  // namespace
