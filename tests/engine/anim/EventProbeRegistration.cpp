/*
 * Registers the probe's recording methods under their string names, so that a timeline signal
 * naming a method such as HitInt can reach it.
 */
#include "AnimTestSupport.h"
#include "engine/core/TypeRegistration.h"

namespace {
const engine::TypeRegistration<anim_test::EventProbe> registration("EventProbe", [](auto& t) {
    t.Method("Hit", &anim_test::EventProbe::Hit)
        .Method("HitInt", &anim_test::EventProbe::HitInt)
        .Method("HitFloat", &anim_test::EventProbe::HitFloat)
        .Method("HitString", &anim_test::EventProbe::HitString)
        .Method("Step", &anim_test::EventProbe::Step);
});
}  // namespace
