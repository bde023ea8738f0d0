/*
 * Draws a float between min and max on each call, and registers both bounds as data fields.
 */
#include "framework/utils/RandomValue.h"

#include "engine/core/TypeRegistration.h"
#include "engine/math/Random.h"

float RandomValue::GetValue() const {
    return engine::Random::Range(min, max);
}

namespace {
const engine::TypeRegistration<RandomValue> registration("RandomValue", [](auto& t) {
    t.Field("min", &RandomValue::min).Field("max", &RandomValue::max);
});
}  // namespace
