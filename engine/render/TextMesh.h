#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace engine {

template <class T>
class TypeRegistration;

// Text shown in the world (a thermometer's reading). Nothing is laid out headless; the text and colour
// are kept and every text set is recorded in `history`.
class TextMesh : public Component {
public:
    Color color = Color::white();
    float fontSize = 36.0f;

    const std::string& text() const { return _text; }
    void SetText(const std::string& text);
    const std::vector<std::string>& history() const { return _history; }

private:
    static const TypeRegistration<TextMesh> _registration;

    std::string _text;
    std::vector<std::string> _history;
};

}  // namespace engine
