/*
 * Checks that an easing chosen for a panel animation reaches the tween it is applied to, and that
 * stored easing names keep their numbers. A tween from 0 to 1 is eased through ApplyEasing,
 * stepped a quarter second and compared with the engine's own ease function or with a custom
 * curve. The stored names go through the type registry instead, the path by which a component gets
 * its fields.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/async/Ease.h"
#include "engine/async/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/SerializationContext.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/AnimationCurve.h"
#include "framework/ui/EasingType.h"
#include "framework/ui/PanelAnim.h"
#include "support/EngineTestSupport.h"

namespace {

// Past the first frame (whose delta is 0), so the next step moves tweens by its delta.
class Easing : public ::testing::Test, protected testing_support::EngineFixture {
protected:
    void SetUp() override {
        Start();
        engine->Step(0.0);
    }
    // Where a 0..1 tween of one second eased this way stands after a quarter second.
    float QuarterWay(EasingType ease, const engine::AnimationCurve& curve) {
        float value = 0.0f;
        engine::Tween tween =
            engine::Tweens::To([&] { return value; }, [&](const float& v) { value = v; }, 1.0f, 1.0f);
        ApplyEasing(tween, ease, curve);
        engine->Step(0.25);
        // The tween refers to the local value and still has three quarters of its second to run,
        // so it must end before this function returns.
        tween.Kill(false);
        return value;
    }
};

TEST_F(Easing, EachNumberedEaseDrivesTheTweenEaseOfTheSameNumber) {
    // Flat at 0, so a numbered ease that followed the curve by mistake would leave the value at 0.
    const engine::AnimationCurve flat = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 0.0f);
    // Runs from 1 to 35. Custom, 36, is left out because it takes its shape from the curve.
    for (int n = static_cast<int>(EasingType::Linear); n < static_cast<int>(EasingType::Custom); ++n) {
        SCOPED_TRACE(n);
        EXPECT_NEAR(QuarterWay(static_cast<EasingType>(n), flat),
                    engine::EvaluateEase(static_cast<engine::Ease>(n), 0.25f), 2e-4f);
    }
}

TEST_F(Easing, CustomFollowsTheComponentsOwnCurve) {
    // Rises to 0.5 over the second, so a quarter of the way in it stands at 0.125, where a linear
    // ease would give 0.25.
    const engine::AnimationCurve half = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 0.5f);
    EXPECT_NEAR(QuarterWay(EasingType::Custom, half), 0.125f, 1e-5f);
}

TEST_F(Easing, StoredEaseNamesReadAsTheirNumbers) {
    struct Case {
        const char* name;
        EasingType expected;
        int number;
    };
    // The numbers are written out so that an enumerator inserted or moved among the others shows
    // up here.
    const Case cases[] = {
        {"Linear", EasingType::Linear, 1},
        {"OutQuad", EasingType::OutQuad, 6},
        {"InOutBounce", EasingType::InOutBounce, 31},
        {"InOutFlash", EasingType::InOutFlash, 35},
        {"Custom", EasingType::Custom, 36},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PanelAnim* anim = engine::GameObject::Create("Panel")->AddComponent<PanelAnim>();
        engine::ReadContext context;
        engine::TypeRegistry::Instance().ReadComponentFields(*anim, {{"animOutEasingType", c.name}}, context);
        EXPECT_EQ(anim->animOutEasingType, c.expected);
        EXPECT_EQ(static_cast<int>(anim->animOutEasingType), c.number);
    }
}

}  // namespace
