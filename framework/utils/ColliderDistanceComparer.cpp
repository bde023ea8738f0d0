/*
 * Ranks two colliders by squared distance from origin, which orders them just as the true distance
 * would and saves the square roots.
 */
#include "framework/utils/ColliderDistanceComparer.h"

#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"

int ColliderDistanceComparer::Compare(const engine::Collider* a, const engine::Collider* b) const {
    if (!a) return b ? 1 : 0;
    if (!b) return -1;
    const float da = (a->transform()->position() - origin).sqrMagnitude();
    const float db = (b->transform()->position() - origin).sqrMagnitude();
    return da < db ? -1 : (db < da ? 1 : 0);
}
