#pragma once

#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

// A texture drawn as it is (render targets, photos), with the part of it shown.
class RawImage : public Graphic {
public:
    std::string texture;  // texture name
    // The shown part of the texture in 0..1 texture space: x, y, width, height.
    float uvX = 0.0f, uvY = 0.0f, uvWidth = 1.0f, uvHeight = 1.0f;

    // Sizes the rectangle to the shown part of the texture's pixel size.
    void SetNativeSize() override;
};

}  // namespace engine
