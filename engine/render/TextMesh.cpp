/*
 * Registers the text component and records texts as they are set. The text field is registered on
 * the bare member, so only SetText adds to the history, equal texts included.
 */
#include "engine/render/TextMesh.h"

#include "engine/core/TypeRegistration.h"

namespace engine {

const TypeRegistration<TextMesh> TextMesh::_registration("TextMesh", [](auto& t) {
    t.template Base<Component>();
    t.Field("text", &TextMesh::_text)
        .Field("color", &TextMesh::color)
        .Field("fontSize", &TextMesh::fontSize)
        .Method("SetText", &TextMesh::SetText);
});

void TextMesh::SetText(const std::string& text) {
    _text = text;
    _history.push_back(text);
}

}  // namespace engine
