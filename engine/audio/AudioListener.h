#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace engine {

// Where the game hears from (usually the main camera). Headless it only tells where that is.
class AudioListener : public Component {
public:
    Vector3 position() const;

    // The first enabled listener of the running engine, or null.
    static AudioListener* Current();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
