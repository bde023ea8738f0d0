#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

// A beam visual (a water jet): switched on and off through its two preparations. Nothing is drawn
// headless; the state is kept and each call is recorded in `calls`.
class BeamEffect : public Component {
public:
    void PrepareEnable();
    void PrepareDisable();
    bool isOn() const { return _on; }
    const std::vector<std::string>& calls() const { return _calls; }

private:
    bool _on = false;
    std::vector<std::string> _calls;
};

}  // namespace engine
