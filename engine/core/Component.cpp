/*
 * Passes queries and messages on to the owning game object, which must be set for all of them
 * except isActiveAndEnabled, and tells the engine when the enabled flag changes.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/StructureChanges.h"

namespace engine {

Component::Component() = default;
Component::~Component() = default;

Transform* Component::transform() const {
    return _gameObject->transform();
}
const std::string& Component::tag() const {
    return _gameObject->tag();
}
bool Component::CompareTag(const std::string& tag) const {
    return _gameObject->CompareTag(tag);
}

void Component::SetEnabled(bool enabled) {
    // Setting the same value again ends here, so no change is noted.
    if (_enabled == enabled) return;
    _enabled = enabled;
    StructureChanges::Note();
    // The flag already has its new value when the engine is told.
    if (_registered) Engine::Current().OnComponentEnabledChanged(this);
}

bool Component::isActiveAndEnabled() const {
    return _enabled && _gameObject && _gameObject->activeInHierarchy();
}

void Component::SendMessage(const std::string& method) const {
    _gameObject->SendMessage(method);
}
void Component::SendMessage(const std::string& method, const std::string& argument) const {
    _gameObject->SendMessage(method, argument);
}

}  // namespace engine
