/*
 * Registers the bone marker with its owner and index, and looks up the body on the same object at
 * each call, caching nothing.
 */
#include "engine/physics/RagdollBone.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistration.h"
#include "engine/physics/RagdollAnimator.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {
const TypeRegistration<RagdollBone> registration("RagdollBone", [](auto& t) {
    t.Field("owner", &RagdollBone::owner).Field("index", &RagdollBone::index);
});
}  // namespace

Rigidbody* RagdollBone::body() const {
    return GetComponent<Rigidbody>();
}

}  // namespace engine
