/*
 * Provides the shared ground for interface tests: a running engine, builders for canvases and
 * rectangles, a simulated click and a log of pointer events. A test builds its tree, feeds input,
 * steps the engine and then checks widgets or takes the log. Log components on different objects
 * write to one static list, which keeps the order of events across objects. A derived fixture must
 * call this SetUp before it creates anything, because the engine is started there.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputSystem.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/core/Screen.h"
#include "support/EngineTestSupport.h"

namespace ui_test {

// Writes "<object>.<event>" for each pointer event it takes.
class PointerLog : public engine::MonoBehaviour,
                   public engine::IPointerDownHandler,
                   public engine::IPointerUpHandler,
                   public engine::IPointerClickHandler,
                   public engine::IPointerEnterHandler,
                   public engine::IPointerExitHandler,
                   public engine::IBeginDragHandler,
                   public engine::IDragHandler,
                   public engine::IEndDragHandler {
public:
    // One list for the whole process, created on first use. It outlives each test, which is why
    // SetUp empties it.
    static std::vector<std::string>& Lines() {
        static std::vector<std::string> lines;
        return lines;
    }
    // An object named "Buy" that is pressed adds "Buy.down".
    void Note(const char* what) { Lines().push_back(gameObject()->name() + "." + what); }
    void OnPointerDown(engine::PointerEventData&) override { Note("down"); }
    void OnPointerUp(engine::PointerEventData&) override { Note("up"); }
    void OnPointerClick(engine::PointerEventData&) override { Note("click"); }
    void OnPointerEnter(engine::PointerEventData&) override { Note("enter"); }
    void OnPointerExit(engine::PointerEventData&) override { Note("exit"); }
    void OnBeginDrag(engine::PointerEventData&) override { Note("beginDrag"); }
    void OnDrag(engine::PointerEventData&) override { Note("drag"); }
    void OnEndDrag(engine::PointerEventData&) override { Note("endDrag"); }
};

// An engine with a 1080 x 1920 screen and helpers that build interface trees in code.
class UIFixture : public ::testing::Test, protected testing_support::EngineFixture {
protected:
    void SetUp() override {
        PointerLog::Lines().clear();
        Start();
        // Runs one frame with no time passing before the test builds its tree.
        engine->Step(0.0);
    }

    engine::InputSystem& input() { return engine::InputSystem::Current(); }
    engine::EventSystem& events() { return engine::EventSystem::Current(); }

    engine::Canvas* MakeCanvas(const std::string& name, int sortingOrder = 0) {
        engine::GameObject* go = engine::GameObject::Create(name);
        // The rectangle is added first, so the object already has one when the canvas arrives.
        go->AddComponent<engine::RectTransform>();
        auto* canvas = go->AddComponent<engine::Canvas>();
        canvas->sortingOrder = sortingOrder;
        return canvas;
    }

    // A rectangle anchored at its parent's lower-left corner: `x, y` is its lower-left corner in the
    // parent's units, `w, h` its size.
    static engine::RectTransform* Place(engine::GameObject* go, engine::Transform* parent, float x, float y,
                                        float w, float h) {
        go->transform()->SetParent(parent, false);
        // An object that already has a rectangle keeps it and is only laid out anew.
        auto* rt = go->GetComponent<engine::RectTransform>();
        if (!rt) rt = go->AddComponent<engine::RectTransform>();
        // With anchors and pivot all at zero, the anchored position is the lower-left corner
        // itself and the size delta is the full size. For example, 100, 200, 400, 300 covers
        // 100..500 across and 200..500 up.
        rt->SetAnchorMin({0, 0});
        rt->SetAnchorMax({0, 0});
        rt->SetPivot({0, 0});
        rt->SetSizeDelta({w, h});
        rt->SetAnchoredPosition({x, y});
        return rt;
    }

    // Builds an object with a placed rectangle and adds the wanted component last, so a widget
    // finds its final size when it is added. The parent may be any component, such as a canvas or
    // another widget, but not null, because its transform is read.
    template <class T = engine::Image>
    T* MakeElement(const std::string& name, engine::Component* parent, float x, float y, float w, float h) {
        engine::GameObject* go = engine::GameObject::Create(name);
        Place(go, parent->transform(), x, y, w, h);
        return go->AddComponent<T>();
    }

    std::vector<std::string> TakeLog() {
        std::vector<std::string> out;
        // Swapping with an empty list hands over the events and clears the log in one go, so a
        // second call returns only what came after the first.
        out.swap(PointerLog::Lines());
        return out;
    }

    // A mouse press and release at a point, over two frames.
    void Click(engine::Vector2 p) {
        input().PressPointer(p);
        // The press needs a frame of its own before the release is fed in. The second step handles
        // the release, so a caller can check the outcome as soon as this returns.
        engine->Step(1.0 / 60.0);
        input().ReleasePointer();
        engine->Step(1.0 / 60.0);
    }
};

using Lines = std::vector<std::string>;

}  // namespace ui_test
