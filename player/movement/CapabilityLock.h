#pragma once

#include <vector>

// Who holds one movement capability off. The capability is on while nobody holds it, so a ride, the
// spawn intro or death keep the player stopped even when someone else lets go of their own hold.
// Owners are any stable address (the component that locks, or a token member of it); callers that
// name no owner share one hold, as a plain flag would.
class CapabilityLock {
public:
    void Set(const void* owner, bool allowed);
    bool IsFree() const { return _holders.empty(); }
    bool IsHeldBy(const void* owner) const;
    int HolderCount() const { return static_cast<int>(_holders.size()); }

private:
    std::vector<const void*> _holders;
};
