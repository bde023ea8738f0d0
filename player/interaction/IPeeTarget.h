#pragma once

// Something that can be peed on.
class IPeeTarget {
public:
    virtual ~IPeeTarget() = default;
    virtual void ReceivePeeImpact(float peeImpact) = 0;
};
