#pragma once

// Something with a temperature that heat receivers feel.
class IHeatSource {
public:
    virtual ~IHeatSource() = default;
    virtual int Temperature() const = 0;
};
