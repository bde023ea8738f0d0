/*
 * Registers the product list as a named field of the IapConfig asset type.
 */
#include "framework/config/IapConfig.h"

#include "engine/core/TypeRegistration.h"

namespace {
const engine::TypeRegistration<IapConfig> registration("IapConfig", [](auto& t) {
    t.template Base<engine::ScriptableObject>();
    t.Field("products", &IapConfig::products);
});
}  // namespace
