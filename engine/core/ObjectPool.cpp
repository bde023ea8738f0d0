/*
 * Holds waiting copies as handles in a stack, so the live copy kept last is taken first. Dead
 * handles do not count towards the capacity.
 */
#include "engine/core/ObjectPool.h"

#include <algorithm>

namespace engine {

GameObject* ObjectPool::TakeFree() {
    // Copies that died with their scene read null and are passed over.
    while (!_free.empty()) {
        GameObject* copy = _free.back().get();
        _free.pop_back();
        if (copy) return copy;
    }
    return nullptr;
}

bool ObjectPool::full() const {
    return capacity > 0 && freeCount() >= capacity;
}

bool ObjectPool::Keep(GameObject* copy) {
    // Dead handles are dropped before each addition, so the list does not grow with copies lost to
    // unloaded scenes.
    _free.erase(std::remove_if(_free.begin(), _free.end(), [](const Handle<GameObject>& h) { return !h; }),
                _free.end());
    if (full()) return false;
    _free.emplace_back(copy);
    return true;
}

int ObjectPool::freeCount() const {
    return static_cast<int>(
        std::count_if(_free.begin(), _free.end(), [](const Handle<GameObject>& h) { return bool(h); }));
}

}  // namespace engine
