#pragma once

// A candidate of a weighted draw.
class IWeighted {
public:
    virtual ~IWeighted() = default;
    virtual float Weight() const = 0;
};
