#pragma once

#include <stdexcept>

namespace engine {

// Thrown where a cancelled task or delay is awaited. A task that ends with it is cancelled, quietly.
class OperationCanceledException : public std::runtime_error {
public:
    OperationCanceledException() : std::runtime_error("the operation was cancelled") {}
};

}  // namespace engine
