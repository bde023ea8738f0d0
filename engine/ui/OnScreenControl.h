#pragma once

#include <string>

#include "engine/core/MonoBehaviour.h"
#include "engine/math/Vector2.h"

namespace engine {

// The base of on-screen controls: an interface element that feeds values into a control path, so the
// actions bound to that path react to it as to a gamepad. Switching it off sets its control back to 0.
class OnScreenControl : public MonoBehaviour {
public:
    std::string controlPath;

    // The path fed; a derived control may keep its path elsewhere.
    virtual std::string controlPathInternal() const { return controlPath; }
    virtual void SetControlPathInternal(const std::string& path) { controlPath = path; }

    void SendValueToControl(float value);
    void SendValueToControl(Vector2 value);

    void OnDisable() override;

private:
    bool _sent = false;
};

}  // namespace engine
