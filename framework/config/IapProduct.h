#pragma once

#include <string>

#include "engine/core/ScriptableObject.h"
#include "framework/data/IapProductName.h"

enum class IapProductType { Consumable = 0, NonConsumable = 1, Subscription = 2 };

// One product on sale in the store.
class IapProduct : public engine::ScriptableObject {
public:
    IapProductName id = IapProductName::None;
    IapProductType productType = IapProductType::Consumable;

    // "<package name>.<product name in lower case>", e.g. "com.example.park.noads".
    std::string GetProductId(const std::string& packageName) const;
};
