#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

// A rich-text label. Headless there are no fonts, so sizes come from a fixed metric that repeats on
// every machine: each character (code point, spaces included) advances 0.5 x fontSize, each line is
// 1.2 x fontSize x lineSpacing high, tags take no room. Wrapping breaks at spaces, or inside a word
// longer than the line; trailing spaces do not count in a line's width.
// Tags b, i, u, s, color, size, alpha, mark, font, sup, sub, nobr, voffset, cspace, align and link are
// recognised and removed from the shown text; <br> breaks the line; anything else stays as written.
class Text : public Graphic, public ILayoutElement {
public:
    // Same anchors as layouts use.
    using Alignment = TextAnchor;

    struct LinkInfo {
        std::string linkId;
        std::string linkText;
        int firstCharacterIndex = 0;  // in the shown text
        int characterCount = 0;
    };

    std::string text;
    float fontSize = 36.0f;
    float lineSpacing = 1.0f;
    bool richText = true;
    bool enableWordWrapping = true;
    Alignment alignment = Alignment::UpperLeft;

    void SetText(std::string value) { text = std::move(value); }

    // The shown text without its tags.
    std::string parsedText() const;
    std::vector<LinkInfo> linkInfo() const;

    float preferredWidth() const override;
    // Wrapped to the current width when wrapping is on.
    float preferredHeight() const override;
    // Preferred size when laid out within the given width (wrapping) and height.
    Vector2 GetPreferredValues(float width, float height) const;

    float characterAdvance() const { return fontSize * 0.5f; }
    float lineHeight() const { return fontSize * 1.2f * lineSpacing; }

    // The index into linkInfo() of the link under the screen point, or -1. The camera is that of the
    // label's canvas (none for an overlay); screen canvases map screen points the same with either.
    int FindIntersectingLink(Vector2 screenPoint, GameObject* camera = nullptr) const;
    std::optional<std::string> LinkIdAt(Vector2 screenPoint, GameObject* camera = nullptr) const;
};

}  // namespace engine
