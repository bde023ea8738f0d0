/*
 * Registers Int2 with its two fields under their own names.
 */
#include "framework/utils/Int2.h"

#include "engine/core/TypeRegistration.h"

namespace {
const engine::TypeRegistration<Int2> registration("Int2", [](auto& t) {
    t.Field("x", &Int2::x).Field("y", &Int2::y);
});
}  // namespace
