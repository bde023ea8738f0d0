/*
 * Keeps each owner in the list at most once, so one release undoes repeated locks and a release
 * without a hold changes nothing.
 */
#include "player/movement/CapabilityLock.h"

#include <algorithm>

void CapabilityLock::Set(const void* owner, bool allowed) {
    auto it = std::find(_holders.begin(), _holders.end(), owner);
    if (allowed) {
        if (it != _holders.end()) _holders.erase(it);
    } else if (it == _holders.end()) {
        _holders.push_back(owner);
    }
}

bool CapabilityLock::IsHeldBy(const void* owner) const {
    return std::find(_holders.begin(), _holders.end(), owner) != _holders.end();
}
