#pragma once

#include "engine/core/MonoBehaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine {

class Canvas;
class RectTransform;

// The base of every drawn interface element. Headless nothing is drawn, but what would be drawn
// (colour, alpha through canvas groups, the rectangle) is kept, and raycast targets take pointer hits.
class Graphic : public MonoBehaviour {
public:
    Color color = Color::white();
    bool raycastTarget = true;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    RectTransform* rectTransform() const;
    // The nearest canvas above (or on) the element's object.
    Canvas* canvas() const;
    // Colour alpha times the alpha of the canvas groups above.
    float effectiveAlpha() const;
    // True when the screen point falls inside the element's rectangle.
    virtual bool Raycast(Vector2 screenPoint) const;
    virtual void SetNativeSize() {}
};

}  // namespace engine
