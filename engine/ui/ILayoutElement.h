#pragma once

namespace engine {

// What an element asks of a layout: minimum, preferred and flexible sizes per axis. A flexible size
// below 0 means "not flexible".
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual float minWidth() const { return 0.0f; }
    virtual float preferredWidth() const = 0;
    virtual float flexibleWidth() const { return -1.0f; }
    virtual float minHeight() const { return 0.0f; }
    virtual float preferredHeight() const = 0;
    virtual float flexibleHeight() const { return -1.0f; }
    // The highest priority among an object's elements wins each value.
    virtual int layoutPriority() const { return 0; }
};

}  // namespace engine
