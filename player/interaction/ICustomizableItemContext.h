#pragma once

// A focused object that offers customising through the focus action.
class ICustomizableItemContext {
public:
    virtual ~ICustomizableItemContext() = default;
    virtual bool CanCustomize() const = 0;
    virtual void TriggerCustomize() = 0;
};
