#pragma once

#include <string>
#include <unordered_map>

#include "engine/core/Engine.h"

namespace engine {

// The mixer's exposed values (group volumes in decibels, and the like) by name. Nothing is mixed
// headless; the values are stored so settings code can write and read them back.
class AudioMixer : public EngineService {
public:
    explicit AudioMixer(Engine&) {}

    // False (nothing stored) for an empty name.
    bool SetFloat(const std::string& name, float value);
    // False, and `value` untouched, when nothing was set under the name.
    bool GetFloat(const std::string& name, float& value) const;
    // Back to the mixer's own value: forgets what was set.
    bool ClearFloat(const std::string& name) { return _values.erase(name) > 0; }

private:
    std::unordered_map<std::string, float> _values;
};

}  // namespace engine
