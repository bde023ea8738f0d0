#pragma once

#include <vector>

#include "engine/core/ScriptableObject.h"
#include "framework/config/IapProduct.h"

// The products on sale, as the designer lists them.
class IapConfig : public engine::ScriptableObject {
public:
    std::vector<IapProduct*> products;
};
