/*
 * Registers the product asset's fields and builds its store id from a package name and a fixed
 * lower-case name.
 */
#include "framework/config/IapProduct.h"

#include "engine/core/TypeRegistration.h"

namespace {
const engine::TypeRegistration<IapProduct> registration("IapProduct", [](auto& t) {
    t.template Base<engine::ScriptableObject>();
    t.Field("id", &IapProduct::id).Field("productType", &IapProduct::productType);
});

const char* LowerName(IapProductName name) {
    switch (name) {
        case IapProductName::NoAds:
            return "noads";
        case IapProductName::Total:
            return "total";
        // A value without its own case ends as "none", so a new product needs a case above to get
        // a distinct id.
        default:
            return "none";
    }
}
}  // namespace

std::string IapProduct::GetProductId(const std::string& packageName) const {
    return packageName + "." + LowerName(id);
}
