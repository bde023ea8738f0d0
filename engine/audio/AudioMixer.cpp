/*
 * Stores named mixer values in a map and reports whether each call found or stored something.
 */
#include "engine/audio/AudioMixer.h"

namespace engine {

bool AudioMixer::SetFloat(const std::string& name, float value) {
    if (name.empty()) return false;
    _values[name] = value;
    return true;
}

bool AudioMixer::GetFloat(const std::string& name, float& value) const {
    auto it = _values.find(name);
    if (it == _values.end()) return false;
    value = it->second;
    return true;
}

}  // namespace engine
