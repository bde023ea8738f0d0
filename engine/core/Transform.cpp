/*
 * Derives world poses by walking up the parent chain and turns world-space writes into local
 * values, which are all that is stored. World reads recurse to the root on each call. Pose and
 * parent changes bump the shared s_changeCount; a parent change also notes a structure change and
 * informs the engine. Sibling order lives in the parent's child list or, without a parent, in the
 * scene's root list.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/StructureChanges.h"

namespace engine {

namespace {
// A zero scale cannot be undone, so that axis becomes 0 instead of infinity or NaN: (4, 6, 5) over
// (2, 3, 0) gives (2, 2, 0).
Vector3 SafeDivide(const Vector3& v, const Vector3& s) {
    return {s.x != 0.0f ? v.x / s.x : 0.0f, s.y != 0.0f ? v.y / s.y : 0.0f, s.z != 0.0f ? v.z / s.z : 0.0f};
}
}  // namespace

Vector3 Transform::position() const {
    return _parent ? _parent->TransformPoint(_localPosition) : _localPosition;
}

// Under an unrotated parent at x = 10 with scale 2, world x = 14 is stored as (14 - 10) / 2 = 2.
void Transform::SetPosition(const Vector3& p) {
    _localPosition = _parent ? _parent->InverseTransformPoint(p) : p;
    ++s_changeCount;
}

Quaternion Transform::rotation() const {
    return _parent ? _parent->rotation() * _localRotation : _localRotation;
}

void Transform::SetRotation(const Quaternion& q) {
    const Quaternion n = q.normalized();
    // The inverse sits on the left to cancel the parent factor in rotation(), which is parent
    // times local. Normalizing again keeps rounding errors from building up.
    _localRotation = _parent ? (Quaternion::Inverse(_parent->rotation()) * n).normalized() : n;
    ++s_changeCount;
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    SetPosition(p);
    SetRotation(q);
}

void Transform::SetLocalPositionAndRotation(const Vector3& p, const Quaternion& q) {
    // Written directly because SetLocalRotation bumps the change count for both values.
    _localPosition = p;
    SetLocalRotation(q);
}

// Multiplies axis by axis without regard to rotation, so it is only approximate for a rotated
// child of an unevenly scaled parent.
Vector3 Transform::lossyScale() const {
    return _parent ? Vector3::Scale(_parent->lossyScale(), _localScale) : _localScale;
}

Vector3 Transform::TransformPoint(const Vector3& p) const {
    return position() + rotation() * Vector3::Scale(lossyScale(), p);
}

// Undoes TransformPoint in reverse order: position, then rotation, then scale.
Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    return SafeDivide(Quaternion::Inverse(rotation()) * (p - position()), lossyScale());
}

Vector3 Transform::TransformVector(const Vector3& v) const {
    return rotation() * Vector3::Scale(lossyScale(), v);
}

Vector3 Transform::InverseTransformVector(const Vector3& v) const {
    return SafeDivide(Quaternion::Inverse(rotation()) * v, lossyScale());
}

void Transform::Translate(const Vector3& delta, Space space) {
    SetPosition(position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

// Multiplying on the right turns about the object's own axes, on the left about the world's.
void Transform::Rotate(const Vector3& eulerDegrees, Space space) {
    const Quaternion q = Quaternion::Euler(eulerDegrees);
    if (space == Space::Self)
        SetLocalRotation(_localRotation * q);
    else
        SetRotation(q * rotation());
}

void Transform::Rotate(const Vector3& axis, float degrees, Space space) {
    const Quaternion q = Quaternion::AngleAxis(degrees, axis);
    if (space == Space::Self)
        SetLocalRotation(_localRotation * q);
    else
        SetRotation(q * rotation());
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
    const Quaternion q = Quaternion::AngleAxis(degrees, axis);
    SetPosition(point + q * (position() - point));
    SetRotation(q * rotation());
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& worldUp) {
    const Vector3 dir = worldPoint - position();
    if (dir.sqrMagnitude() == 0.0f) return;
    SetRotation(Quaternion::LookRotation(dir, worldUp));
}

std::vector<Transform*>& Transform::Siblings() const {
    if (_parent) return _parent->_children;
    return Engine::Current().scenes().RootsOf(gameObject());
}

void Transform::SetParent(Transform* parent, bool keepWorld) {
    if (parent == _parent) return;
    // A loop would keep the upward walks in root() and rotation() from ending.
    if (parent && (parent == this || parent->IsChildOf(this))) return;  // no cycles
    // The world pose has to be read before _parent changes, as afterwards these calls answer for
    // the new parent.
    const Vector3 worldPosition = position();
    const Quaternion worldRotation = rotation();
    const Vector3 worldScale = lossyScale();

    // Siblings() picks the list by _parent, so the old list must be fetched before the new parent
    // is set.
    std::vector<Transform*>& oldSiblings = Siblings();
    oldSiblings.erase(std::remove(oldSiblings.begin(), oldSiblings.end(), this), oldSiblings.end());
    _parent = parent;
    ++s_changeCount;
    StructureChanges::Note();
    GameObject* go = gameObject();
    if (parent) {
        go->_sceneId = parent->gameObject()->_sceneId;
        parent->_children.push_back(this);
    } else {
        Engine::Current().scenes().RootsOf(go).push_back(this);
    }

    if (keepWorld) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        // World scale 6 under a parent of scale 2 becomes local 3.
        _localScale = parent ? SafeDivide(worldScale, parent->lossyScale()) : worldScale;
    }
    Engine::Current().OnHierarchyChanged(go);
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->_parent)
        t = t->_parent;
    return const_cast<Transform*>(t);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return _children[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    const std::vector<Transform*>& siblings = Siblings();
    auto it = std::find(siblings.begin(), siblings.end(), this);
    return it == siblings.end() ? 0 : static_cast<int>(it - siblings.begin());
}

// The index counts places after the object is taken out: moving A to 1 in A, B, C gives B, A, C.
// Values out of range are clamped, which SetAsLastSibling relies on when it passes the full size.
void Transform::SetSiblingIndex(int index) {
    std::vector<Transform*>& siblings = Siblings();
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(static_cast<int>(Siblings().size()));
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->_parent)
        if (t == ancestor) return true;
    return false;
}

// Each part is matched against direct children only, and the first child of that name is followed
// without trying later ones. A part with no match gives null.
Transform* Transform::Find(const std::string& path) const {
    const Transform* current = this;
    size_t start = 0;
    while (current && start <= path.size()) {
        const size_t slash = path.find('/', start);
        const std::string part =
            path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const Transform* next = nullptr;
        for (const Transform* child : current->_children)
            if (child->gameObject()->name() == part) {
                next = child;
                break;
            }
        current = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Transform*>(current);
}

void Transform::DetachChildren() {
    // Works on a copy because SetParent erases each child from _children during the loop.
    const std::vector<Transform*> children = _children;
    for (Transform* child : children)
        child->SetParent(nullptr, true);
}

}  // namespace engine
